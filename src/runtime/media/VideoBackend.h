#pragma once

#include <QImage>
#include <QSize>
#include <QString>

struct VideoDecoderState;

// The functions of the video plugin, which alone links FFmpeg. The plugin exports
// `const VideoBackend* chronivex_video_backend()`.
struct VideoBackend {
    // nullptr and a reason when the file is missing, not a regular file, not an AVI or
    // not decodable. Frames come no larger than 'box_px' (see VideoDecoder::open).
    VideoDecoderState* (*open)(const QString& path, QSize box_px, QString* error);
    void (*close)(VideoDecoderState* state);
    QSize (*videoSize)(const VideoDecoderState* state);
    QSize (*frameSize)(const VideoDecoderState* state);
    int (*frameDuration_ms)(const VideoDecoderState* state);
    QImage (*nextFrame)(VideoDecoderState* state);
};
