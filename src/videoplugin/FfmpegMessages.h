#pragma once

#include <QByteArray>
#include <QString>
#include <cstdarg>

// What FFmpeg says about one video file. A damaged file makes FFmpeg complain about every
// frame at every loop; the decoder passes on one line per opened file: FFmpeg's first
// warning about it, written to stderr once the file has opened (a file that does not open
// has its own message).
class FfmpegMessages {
public:
    explicit FfmpegMessages(QString path) : m_path(std::move(path)) {}

    // The file has opened: its message so far goes out now, a first one later at once.
    void fileOpened();

    // FFmpeg's messages on this thread are about this file while it lives. The decoder
    // starts no threads, so FFmpeg speaks on the thread of the call: the UI thread, or the
    // thread that opens a file ahead.
    class Listening {
    public:
        explicit Listening(FfmpegMessages& messages);
        ~Listening();
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;
    };

    // Routes FFmpeg's messages here from now on; those outside a Listening keep FFmpeg's
    // own handling (there are none in the show).
    static void install();

private:
    // FFmpeg's log callback: a warning or worse goes to the listening file's take().
    static void relay(void* context, int level, const char* format, va_list arguments);
    void take(QByteArray line);
    void passOn() const;

    QString m_path; // as the user named it
    QByteArray m_message;
    bool m_opened { false };
};
