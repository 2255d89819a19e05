#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <memory>

// A record of the handlers the program enters, for a developer and for the tests that
// hold the real program and chronivex-snap side by side. One line per entry:
//
//   <ms> <name> <number> [<due ms>]
//
// ms is when the handler ran, counted from the scheduler's start; name is a timer's
// (`MEGATimer`) with the tick's number since the timer's count started, or a key handler
// (`Form_KeyDown`, `Form_KeyPress`) with the code it receives. An entry that ran after
// the moment of its event (a tick's due time, a key's arrival), as on a busy machine,
// says that moment last: the machine's lateness stands apart from the program's
// timeline. The virtual clock is never late, so its lines have three fields. Every line
// is written out at once, so an immediate end loses none.
class Trace {
public:
    // The trace into the file at path (the system's bytes, whatever their encoding), emptied
    // first or appended to, or nullptr with *error saying why it cannot be written.
    static std::unique_ptr<Trace> open(const QByteArray& path, bool append, QString* error);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void entry(int64_t ran_ms, int64_t due_ms, const char* name, int number);

private:
    explicit Trace(std::FILE* file) : m_file(file) { }

    std::FILE* m_file;
};
