#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

struct AVIOContext;

// The video file as FFmpeg reads it. The decoder runs on the UI thread (and the show
// waits for an open that runs ahead), so nothing it reads may block without bound: the
// file is opened only when it is a regular file (a FIFO or a device could block for
// ever), and each call of the decoder gets a budget of bytes and a deadline. Past either,
// the file reads as ended there, so a huge index-less file or a slow disk costs one
// bounded pause, never a frozen show.
class VideoInput {
public:
    // nullptr and a reason when 'path' is not a regular file that can be read.
    static std::unique_ptr<VideoInput> open(const QByteArray& path, QString* error);
    ~VideoInput();

    AVIOContext* io() const { return m_io; }

    // Arms the bounds for the next call of the decoder.
    void allow(int64_t budget_bytes, std::chrono::milliseconds time);
    // The deadline has passed: FFmpeg's interrupt callback and the reads both stop there.
    bool expired() const;
    // FFmpeg's interrupt callback over a VideoInput.
    static int interrupted(void* input);

private:
    VideoInput(int fd, int64_t size_bytes);
    static int read(void* input, uint8_t* buffer, int size);
    static int64_t seek(void* input, int64_t offset, int whence);

    int m_fd;
    int64_t m_size_bytes;
    AVIOContext* m_io { nullptr };
    int64_t m_budget_bytes { 0 };
    std::chrono::steady_clock::time_point m_deadline;
};
