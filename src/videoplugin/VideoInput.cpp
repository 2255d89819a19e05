#include "videoplugin/VideoInput.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ReadBuffer_bytes = 32 * 1024;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

std::unique_ptr<VideoInput> VideoInput::open(const QByteArray& path, QString* error)
{
    // Asked before opening, so no device is ever opened; asked again of what was opened,
    // as the name may have been replaced in between. O_NONBLOCK keeps a FIFO that took
    // the name's place from blocking the open.
    struct stat status {};
    if (::stat(path.constData(), &status) != 0) {
        *error = systemError(errno);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = QStringLiteral("not a regular file");
        return nullptr;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = systemError(errno);
        return nullptr;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        *error = QStringLiteral("not a regular file");
        return nullptr;
    }
    std::unique_ptr<VideoInput> input(new VideoInput(fd, status.st_size));
    auto* buffer = static_cast<unsigned char*>(av_malloc(ReadBuffer_bytes));
    if (buffer)
        input->m_io = avio_alloc_context(buffer, ReadBuffer_bytes, 0, input.get(), read, nullptr, seek);
    if (!input->m_io) {
        av_free(buffer);
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    return input;
}

VideoInput::VideoInput(int fd, int64_t size_bytes)
    : m_fd(fd), m_size_bytes(size_bytes)
{
}

VideoInput::~VideoInput()
{
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    ::close(m_fd);
}

void VideoInput::allow(int64_t budget_bytes, std::chrono::milliseconds time)
{
    m_budget_bytes = budget_bytes;
    // NOTE: a bound against hangs, not a time of the show, so it reads the steady clock
    // itself rather than the scheduler's (virtual) one.
    m_deadline = std::chrono::steady_clock::now() + time;
}

bool VideoInput::expired() const
{
    return std::chrono::steady_clock::now() >= m_deadline;
}

int VideoInput::interrupted(void* input)
{
    return static_cast<const VideoInput*>(input)->expired() ? 1 : 0;
}

int VideoInput::read(void* opaque, uint8_t* buffer, int size)
{
    auto& input = *static_cast<VideoInput*>(opaque);
    if (input.m_budget_bytes <= 0 || input.expired())
        return AVERROR_EOF;
    const auto wanted = static_cast<size_t>(std::min<int64_t>(size, input.m_budget_bytes));
    ssize_t got;
    do
        got = ::read(input.m_fd, buffer, wanted);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return AVERROR(errno);
    if (got == 0)
        return AVERROR_EOF;
    input.m_budget_bytes -= got;
    return static_cast<int>(got);
}

int64_t VideoInput::seek(void* opaque, int64_t offset, int whence)
{
    auto& input = *static_cast<VideoInput*>(opaque);
    if (whence & AVSEEK_SIZE)
        return input.m_size_bytes;
    const off_t position = ::lseek(input.m_fd, offset, whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : position;
}
