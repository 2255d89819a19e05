#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

struct VideoBackend;
struct VideoDecoderState;

// Decodes an AVI video file frame by frame for the video layer. FFmpeg reads only what
// the decoder hands it from the one local file, and only the AVI demuxer, so a path can
// never make FFmpeg reach anything else. Frames come in play order and the video loops.
// No call blocks without bound: only a regular file is opened, and opening and each
// frame have a budget of bytes and time. Of FFmpeg's messages about a file, one line goes
// to stderr. FFmpeg lives in a plugin that is loaded on the first open.
class VideoDecoder {
public:
    // Opens the file; nullptr (and a reason in *error) when it is missing, not a regular
    // file, not an AVI, has no decodable video stream, has absurd dimensions, or the video
    // plugin cannot be loaded. A video larger than 'box_px' comes scaled down to fit inside
    // it, keeping its shape; each frame is scaled as it is converted, so no frame of the
    // video's own size is kept.
    static std::unique_ptr<VideoDecoder> open(const QString& path, QSize box_px, QString* error = nullptr);
    ~VideoDecoder();

    // The video's own size, as the file gives it.
    QSize videoSize() const;
    // The size of the frames: the video's own, or scaled down to fit the box.
    QSize frameSize() const;
    // Display time of one frame, from the stream's frame rate (at least 1 ms).
    int frameDuration_ms() const;
    // The next frame in play order; after the last frame the video starts again.
    // A null image when decoding fails for good (the layer then shows nothing).
    QImage nextFrame();

private:
    VideoDecoder(const VideoBackend& backend, VideoDecoderState* state);
    const VideoBackend& m_backend;
    VideoDecoderState* m_state;
};
