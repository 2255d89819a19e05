#pragma once

#include <QString>
#include <functional>

// Thrown by a process whose end must unwind instead of leaving it (the fake of the
// tests); the event dispatcher stops everything on it.
struct ProgramEnd {
    int exitCode;
};

// The program's process: how it was started, its start anew and its end, the requests
// from outside to close, the report of a run-time error.
class Process {
public:
    virtual ~Process() = default;

    // The program's arguments joined with single blanks.
    virtual QString commandLine() const = 0;
    // The folder that holds Erde.avi, ending in "/".
    virtual QString systemDirectory() const = 0;

    // A request from outside to close (SIGTERM, SIGINT, or a close of an embedded widget's
    // window by the host's owner) calls this on the UI thread.
    virtual void onCloseRequest(std::function<void()> handler) = 0;
    // Replaces the process with the program run with argv, unless a close request came
    // first; returns when it does not.
    virtual void startAnew(char* const argv[]) = 0;
    // The end of the program at once, without close events. Never returns.
    [[noreturn]] virtual void terminate(int exitCode) = 0;
    // The runtime's report of a run-time error.
    virtual void reportRuntimeError(const QString& text) = 0;
};
