#pragma once

#include "runtime/media/VideoDecoder.h"

#include <QString>
#include <future>
#include <memory>

// A video file opened ahead on a thread of its own, so that the show, when it names the
// file, does not stand still while the video plugin loads and the file opens. The open is
// the same as at naming and bounded like it, so taking its result, or dropping it
// unused, waits at most for that bound.
class VideoPreload {
public:
    using Open = std::unique_ptr<VideoDecoder> (*)(const QString& path, QSize box_px, QString* error);

    VideoPreload(const QString& path, QSize box_px, Open open = &VideoDecoder::open);

    const QString& path() const { return m_path; }
    // The opened decoder, or nullptr and the reason in *error, as VideoDecoder::open gives
    // them; waits for an open still running. Once only.
    std::unique_ptr<VideoDecoder> take(QString* error);

private:
    struct Opened {
        std::unique_ptr<VideoDecoder> decoder;
        QString error;
    };

    QString m_path;
    // Its destructor waits for the open, so no open outlives the layer that asked for it.
    std::future<Opened> m_opened;
};
