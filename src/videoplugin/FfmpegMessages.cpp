/*
 * Receives FFmpeg's log lines and keeps the first warning for the file being worked on. A
 * Listening names that file for its thread, relay() formats the line, and passOn() prints it once
 * the file has opened and a message exists, whichever comes last.
 */
#include "videoplugin/FfmpegMessages.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>

namespace {

// The file whose call is running on this thread.
thread_local FfmpegMessages* listening = nullptr;

} // namespace

void FfmpegMessages::relay(void* context, int level, const char* format, va_list arguments)
{
    if (!listening) {
        av_log_default_callback(context, level, format, arguments);
        return;
    }
    // FFmpeg's levels rise as severity falls, so this drops information and debug output.
    if (level > AV_LOG_WARNING)
        return;
    char line[512];
    int printPrefix = 0;
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    listening->take(QByteArray(line).trimmed());
}

FfmpegMessages::Listening::Listening(FfmpegMessages& messages)
{
    listening = &messages;
}

FfmpegMessages::Listening::~Listening()
{
    // Clears rather than restores, so a Listening must not be nested inside another on the same
    // thread.
    listening = nullptr;
}

void FfmpegMessages::install()
{
    av_log_set_callback(relay);
}

void FfmpegMessages::fileOpened()
{
    m_opened = true;
    passOn();
}

void FfmpegMessages::take(QByteArray line)
{
    if (!m_message.isEmpty())
        return;
    m_message = std::move(line);
    passOn();
}

void FfmpegMessages::passOn() const
{
    if (m_opened && !m_message.isEmpty())
        std::fprintf(stderr, "chronivex: the video %s: %s\n", qPrintable(m_path), m_message.constData());
}
