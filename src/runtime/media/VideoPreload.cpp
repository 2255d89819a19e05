#include "runtime/media/VideoPreload.h"

#include <system_error>

VideoPreload::VideoPreload(const QString& path, QSize box_px, Open open)
    : m_path(path)
{
    auto openIt = [path, box_px, open] {
        Opened opened;
        opened.decoder = open(path, box_px, &opened.error);
        return opened;
    };
    // NOTE: at the show's own priority, like the image stores' reader: the first C waits
    // for an open that is still running. Where no thread can be started (a process limit),
    // the file is opened when the show names it, as without a preload.
    try {
        m_opened = std::async(std::launch::async, openIt);
    } catch (const std::system_error&) {
        m_opened = std::async(std::launch::deferred, openIt);
    }
}

std::unique_ptr<VideoDecoder> VideoPreload::take(QString* error)
{
    Opened opened = m_opened.get();
    if (!opened.decoder && error)
        *error = opened.error;
    return std::move(opened.decoder);
}
