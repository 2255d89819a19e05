#pragma once

#include <QImage>
#include <QSize>
#include <QString>

struct VideoDecoderState;

// The functions of the video plugin, which alone links FFmpeg. The plugin exports
// `const VideoBackend* chronivex_video_backend()`.
struct VideoBackend {
    // nullptr and a reason when the file is missing, not a regular file, not an AVI or
    // not decodable.
    VideoDecoderState* (*open)(const QString& path, QString* error);
    void (*close)(VideoDecoderState* state);
    QSize (*frameSize)(const VideoDecoderState* state);
    int (*frameDuration_ms)(const VideoDecoderState* state);
    QImage (*nextFrame)(VideoDecoderState* state);
};
