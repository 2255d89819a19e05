// The earth video's decoder on FFmpeg. It is a plugin of its own, loaded the first time a
// video is opened, so a show without the video never pays for loading FFmpeg.
#include "runtime/files/LocalPath.h"
#include "runtime/media/VideoBackend.h"
#include "videoplugin/FfmpegFreers.h"
#include "videoplugin/FfmpegMessages.h"
#include "videoplugin/VideoInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <utility>

namespace {

// A larger frame is no video this layer could show; refusing it early keeps a damaged header
// from making the decoder ask for gigabytes.
constexpr int MaxDimension = 4096;
// No single allocation of the demuxer or decoder may be larger: a damaged header that claims
// gigabytes (a stream name of 2 GB, say) is refused instead of allocated and filled. It is
// twice the largest frame of the largest accepted size.
constexpr size_t MaxAllocation_bytes = size_t(128) << 20;
// Decoder steps (packets read, frames received) one call may take. A damaged file runs out of
// steps instead of freezing the UI thread the decoder runs on.
constexpr int MaxStepsPerCall = 256;
// Bounds of a frame's display time, so a damaged frame rate cannot stall or flood the timer.
constexpr int64_t MinFrameDuration_ms = 1;
constexpr int64_t MaxFrameDuration_ms = 10000;
// What reading the file's header and index, and what decoding one frame, may read and
// take. A header with the index of an hour of video, or a frame of the largest size, is
// far smaller than its budget; in an index-less file with gigabytes of nothing after its
// frames, the demuxer's search for the index and for the next frame meets the budget and
// the file reads as ending there.
constexpr int64_t OpenBudget_bytes = int64_t(4) << 20;
constexpr std::chrono::milliseconds OpenTime { 1000 };
constexpr int64_t FrameBudget_bytes = int64_t(4) << 20;
constexpr std::chrono::milliseconds FrameTime { 500 };

QString describe(int ffmpegError)
{
    char text[AV_ERROR_MAX_STRING_SIZE] {};
    av_strerror(ffmpegError, text, sizeof text);
    return QString::fromUtf8(text);
}

bool sensibleSize(int width, int height)
{
    return width > 0 && height > 0 && width <= MaxDimension && height <= MaxDimension;
}

// The video's own size when it fits the box; else scaled down to fit inside it, keeping its
// shape, at least a pixel each way.
QSize fitted(QSize video, QSize box)
{
    if (video.width() <= box.width() && video.height() <= box.height())
        return video;
    return video.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

int frameDurationOf(const AVStream& stream)
{
    AVRational rate = stream.avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = av_inv_q(stream.time_base); // an AVI stream ticks once per frame
    if (rate.num <= 0 || rate.den <= 0)
        return static_cast<int>(MaxFrameDuration_ms);
    const int64_t duration_ms = av_rescale(1000, rate.den, rate.num);
    return static_cast<int>(std::clamp(duration_ms, MinFrameDuration_ms, MaxFrameDuration_ms));
}

} // namespace

// What the scaler is set up for: the decoded frames' size and format. A member of
// VideoDecoderState, a type the media layer names, so it is no name of this file alone.
struct ScalerSource {
    int width { 0 };
    int height { 0 };
    AVPixelFormat format { AV_PIX_FMT_NONE };
    bool fullRange { false };
    bool operator==(const ScalerSource&) const = default;
};

struct VideoDecoderState {
    explicit VideoDecoderState(const QString& path) : messages(path) {}

    QByteArray fileName;
    // Declared before the demuxer, which reads through it, so it is freed after it.
    std::unique_ptr<VideoInput> input;
    FormatPtr format;
    int streamIndex { -1 };
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    std::unique_ptr<AVFrame, FrameFreer> frame { av_frame_alloc() };
    std::unique_ptr<AVPacket, PacketFreer> packet { av_packet_alloc() };
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    ScalerSource scalerSource;
    // The video's own size, and the size of the frames handed out: the video's fitted to the box.
    QSize videoSize;
    QSize size;
    int frameDuration_ms { 1 };
    // Frames are written into this image; it is reallocated only while a caller still holds
    // the previous frame.
    QImage image;
    // The frame open() decoded to prove the file plays; nextFrame() hands it out first.
    QImage firstFrame;
    int framesSinceStart { 0 };
    bool broken { false };
    FfmpegMessages messages;

    // Opens the file with the AVI demuxer, bounded by the open's budget and time.
    bool openFile(QString* error);
    // Decodes the next frame into 'image'; false when the file gives no frame within the
    // step budget.
    bool decodeNext();
    // The decoder has drained at the end of the file: start reading it again from the top.
    bool restart();
    bool convertFrame();
    // Sets the scaler up for frames like 'source' unless it already is: once per frame size
    // and format, not per frame.
    bool setUpScaler(const ScalerSource& source);
};

bool VideoDecoderState::openFile(QString* error)
{
    format.reset();
    input = VideoInput::open(fileName, error);
    if (!input)
        return false;
    input->allow(OpenBudget_bytes, OpenTime);
    av_max_alloc(MaxAllocation_bytes);
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    // FFmpeg reads through the input only; no protocol can reach anything but this file.
    raw->pb = input->io();
    raw->interrupt_callback = { VideoInput::interrupted, input.get() };
    const int result = avformat_open_input(&raw, nullptr, av_find_input_format("avi"), nullptr);
    if (result < 0) {
        *error = QStringLiteral("not a readable AVI file (%1)").arg(describe(result));
        return false;
    }
    format.reset(raw);
    // Frames read from here on have a budget of their own.
    input->allow(FrameBudget_bytes, FrameTime);
    return true;
}

bool VideoDecoderState::decodeNext()
{
    for (int step = 0; step < MaxStepsPerCall; ++step) {
        const int received = avcodec_receive_frame(codec.get(), frame.get());
        if (received == 0) {
            const bool converted = convertFrame();
            av_frame_unref(frame.get());
            if (converted) {
                ++framesSinceStart;
                return true;
            }
            continue; // a damaged frame is skipped like a damaged packet
        }
        if (received == AVERROR_EOF) {
            // A pass through the file without a single frame would loop for ever.
            if (framesSinceStart == 0 || !restart())
                return false;
            continue;
        }
        if (received != AVERROR(EAGAIN))
            continue; // a packet that fails to decode is skipped

        const int read = av_read_frame(format.get(), packet.get());
        if (read < 0) {
            // End of file, or a damaged tail that reads as its end: drain the decoder.
            avcodec_send_packet(codec.get(), nullptr);
            continue;
        }
        if (packet->stream_index == streamIndex)
            avcodec_send_packet(codec.get(), packet.get()); // a rejected packet is skipped
        av_packet_unref(packet.get());
    }
    return false;
}

bool VideoDecoderState::restart()
{
    // Reopening rather than seeking also loops files whose index is damaged or missing.
    QString ignored;
    if (!openFile(&ignored) || streamIndex >= static_cast<int>(format->nb_streams)
        || format->streams[streamIndex]->codecpar->codec_id != codec->codec_id)
        return false;
    avcodec_flush_buffers(codec.get());
    framesSinceStart = 0;
    return true;
}

bool VideoDecoderState::convertFrame()
{
    if (!sensibleSize(frame->width, frame->height))
        return false;
    // The old full-range "J" formats make swscale warn; the plain format with the range
    // set explicitly does not.
    ScalerSource source { frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                          frame->color_range == AVCOL_RANGE_JPEG };
    switch (source.format) {
    case AV_PIX_FMT_YUVJ420P: source.format = AV_PIX_FMT_YUV420P; source.fullRange = true; break;
    case AV_PIX_FMT_YUVJ422P: source.format = AV_PIX_FMT_YUV422P; source.fullRange = true; break;
    case AV_PIX_FMT_YUVJ444P: source.format = AV_PIX_FMT_YUV444P; source.fullRange = true; break;
    case AV_PIX_FMT_YUVJ440P: source.format = AV_PIX_FMT_YUV440P; source.fullRange = true; break;
    case AV_PIX_FMT_YUVJ411P: source.format = AV_PIX_FMT_YUV411P; source.fullRange = true; break;
    default: break;
    }
    if (!setUpScaler(source))
        return false;
    if (!image.isDetached())
        image = QImage(size, QImage::Format_RGB32); // the caller still holds the last frame
    if (image.isNull())
        return false;
    uint8_t* const planes[] = { image.bits() };
    const int strides[] = { static_cast<int>(image.bytesPerLine()) };
    return sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides) > 0;
}

bool VideoDecoderState::setUpScaler(const ScalerSource& source)
{
    if (scaler && source == scalerSource)
        return true;
    // Every frame comes out at the frame size, even if a damaged one claims another size.
    // NOTE: without SWS_ACCURATE_RND, swscale's fast YUV to RGB path writes whole blocks of
    // 8 pixels only and leaves the last columns of a frame 178 pixels wide unwritten.
    scaler.reset(sws_getContext(source.width, source.height, source.format, size.width(), size.height(),
        AV_PIX_FMT_RGB32, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    if (!scaler)
        return false;
    const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
    sws_setColorspaceDetails(scaler.get(), coefficients, source.fullRange ? 1 : 0, coefficients, 1, 0, 1 << 16, 1 << 16);
    scalerSource = source;
    return true;
}

namespace {

VideoDecoderState* openVideo(const QString& path, QSize box_px, QString* error)
{
    QString reason;
    if (!error)
        error = &reason;
    auto state = std::make_unique<VideoDecoderState>(path);
    const FfmpegMessages::Listening listen(state->messages);
    state->fileName = LocalPath::toAbsoluteBytes(path);
    if (!state->openFile(error)) {
        *error = QStringLiteral("%1: %2").arg(path, *error);
        return nullptr;
    }

    const AVCodec* decoder = nullptr;
    state->streamIndex = av_find_best_stream(state->format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->streamIndex < 0) {
        *error = QStringLiteral("%1: no decodable video stream (%2)").arg(path, describe(state->streamIndex));
        return nullptr;
    }
    const AVStream& stream = *state->format->streams[state->streamIndex];
    const AVCodecParameters& parameters = *stream.codecpar;
    if (!sensibleSize(parameters.width, parameters.height)) {
        *error = QStringLiteral("%1: frame size %2 x %3 is out of range")
                     .arg(path).arg(parameters.width).arg(parameters.height);
        return nullptr;
    }
    state->videoSize = QSize(parameters.width, parameters.height);
    state->size = fitted(state->videoSize, box_px);
    state->frameDuration_ms = frameDurationOf(stream);

    state->codec.reset(avcodec_alloc_context3(decoder));
    if (!state->codec || !state->frame || !state->packet) {
        *error = QStringLiteral("%1: out of memory").arg(path);
        return nullptr;
    }
    int result = avcodec_parameters_to_context(state->codec.get(), &parameters);
    // One thread: frames are small, and frame threads would delay the first frame.
    state->codec->thread_count = 1;
    state->codec->max_pixels = int64_t { MaxDimension } * MaxDimension;
    if (result >= 0)
        result = avcodec_open2(state->codec.get(), decoder, nullptr);
    if (result < 0) {
        *error = QStringLiteral("%1: cannot start the %2 decoder (%3)").arg(path, decoder->name, describe(result));
        return nullptr;
    }

    if (!state->decodeNext()) {
        *error = QStringLiteral("%1: no frame of the video can be decoded").arg(path);
        return nullptr;
    }
    state->firstFrame = state->image;
    state->messages.fileOpened();
    return state.release();
}

void closeVideo(VideoDecoderState* state)
{
    delete state;
}

QSize videoSize(const VideoDecoderState* state)
{
    return state->videoSize;
}

QSize frameSize(const VideoDecoderState* state)
{
    return state->size;
}

int frameDuration_ms(const VideoDecoderState* state)
{
    return state->frameDuration_ms;
}

QImage nextFrame(VideoDecoderState* state)
{
    if (!state->firstFrame.isNull())
        return std::exchange(state->firstFrame, QImage());
    if (state->broken)
        return {};
    const FfmpegMessages::Listening listen(state->messages);
    state->input->allow(FrameBudget_bytes, FrameTime);
    if (!state->decodeNext()) {
        state->broken = true;
        return {};
    }
    return state->image;
}

constexpr VideoBackend Backend { openVideo, closeVideo, videoSize, frameSize, frameDuration_ms, nextFrame };

} // namespace

extern "C" Q_DECL_EXPORT const VideoBackend* chronivex_video_backend()
{
    FfmpegMessages::install();
    return &Backend;
}
