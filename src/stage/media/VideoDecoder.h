#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

struct VideoBackend;
struct VideoDecoderState;

// Decodes an AVI video file frame by frame for the video layer. Only the file protocol
// and the AVI demuxer are used, so a path can never make FFmpeg reach anything but a
// local file. Frames come in play order and the video loops. FFmpeg lives in a plugin
// that is loaded on the first open.
class VideoDecoder {
public:
    // Opens the file; nullptr (and a reason in *error) when it is missing, not an AVI,
    // has no decodable video stream, has absurd dimensions, or the video plugin cannot
    // be loaded.
    static std::unique_ptr<VideoDecoder> open(const QString& path, QString* error = nullptr);
    ~VideoDecoder();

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
