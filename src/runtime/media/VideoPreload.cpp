#include "runtime/media/VideoPreload.h"

VideoPreload::VideoPreload(const QString& path, QSize box_px, Open open)
    : m_path(path)
{
    // NOTE: at the show's own priority, like the image stores' reader: the first C waits
    // for an open that is still running.
    m_opened = std::async(std::launch::async, [path, box_px, open] {
        Opened opened;
        opened.decoder = open(path, box_px, &opened.error);
        return opened;
    });
}

std::unique_ptr<VideoDecoder> VideoPreload::take(QString* error)
{
    Opened opened = m_opened.get();
    if (!opened.decoder && error)
        *error = opened.error;
    return std::move(opened.decoder);
}
