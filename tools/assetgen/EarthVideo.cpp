/*
 * Renders the turning globe frame by frame and encodes it as MJPEG in an AVI file through FFmpeg.
 * write and writeScaled differ just in the drawing function they pass to encode, which sets up
 * container, encoder and stream, then converts, sends and drains each picture in turn. Settings
 * that could vary with the CPU or the run are pinned, so that the same input gives the same bytes.
 */
#include "EarthVideo.h"

#include "Globe.h"

#include <QImage>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace {

// avformat_free_context does not close the output file, so pb is closed first. It is still null if
// setup fails before avio_open.
struct FormatDeleter {
    void operator()(AVFormatContext* f) const
    {
        if (f->pb)
            avio_closep(&f->pb);
        avformat_free_context(f);
    }
};
struct CodecDeleter {
    // The free function wants the address of a pointer and nulls it; here that is the local copy.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLatin1(text);
}

// Full-range BT.601, in integers, so the result does not depend on which
// conversion code the CPU would pick.
void fillYuv(const QImage& rgb, AVFrame* frame)
{
    // rgb must be a 32-bit format, because its lines are read as QRgb, and have the frame's size.
    // Rows are addressed through linesize, which may exceed the width because of padding.
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // The weights add up to 256 and 128 rounds, so white gives (255 * 256 + 128) >> 8 =
            // 255.
            frame->data[0][y * frame->linesize[0] + x] = uint8_t((77 * r + 150 * g + 29 * b + 128) >> 8);
        }
    }
    // One chroma sample stands for a block of 2 x 2 pixels, so width and height should be even:
    // 178 x 180 gives 89 x 90.
    for (int y = 0; y < rgb.height() / 2; ++y) {
        for (int x = 0; x < rgb.width() / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb c = reinterpret_cast<const QRgb*>(rgb.constScanLine(2 * y + dy))[2 * x + dx];
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            // r, g and b are sums of four pixels and the weights are in 256ths, hence 1024. Grey
            // cancels to 128. Pure blue gives 130560 + 512 over 1024, which is 128, plus 128 makes
            // 256, so the clamp is needed.
            const int u = (-43 * r - 85 * g + 128 * b + 512) / 1024 + 128;
            const int v = (128 * r - 107 * g - 21 * b + 512) / 1024 + 128;
            frame->data[1][y * frame->linesize[1] + x] = uint8_t(std::clamp(u, 0, 255));
            frame->data[2][y * frame->linesize[2] + x] = uint8_t(std::clamp(v, 0, 255));
        }
    }
}

}  // namespace

QImage EarthVideo::frame(const Globe& globe, const QImage& ground, int index)
{
    // Turns eastward like the real earth, one full turn over all frames, so
    // frame 0 follows the last without a jump.
    return globe.renderOver(ground, QPointF(kWidth / 2.0, kHeight / 2.0), 170.0, -360.0 * index / kFrameCount);
}

bool EarthVideo::write(const Globe& globe, const QImage& ground, const QString& path, QString* error)
{
    return encode(path, QSize(kWidth, kHeight), kFrameCount, [&](int i) { return frame(globe, ground, i); }, error);
}

bool EarthVideo::writeScaled(const Globe& globe, const QString& path, QSize size, int frames, QString* error)
{
    // The globe is drawn at 178 x 180 whatever the size, then stretched to it without keeping
    // proportions. RGB32 is what fillYuv can read.
    return encode(path, size, frames, [&](int i) {
        return globe.render(QSize(kWidth, kHeight), 170.0, -360.0 * i / frames)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }, error);
}

bool EarthVideo::encode(const QString& path, QSize size, int frames, const std::function<QImage(int)>& draw,
                        QString* error)
{
    const QByteArray file = path.toLocal8Bit();
    AVFormatContext* raw_format = nullptr;
    // The format is named outright, so the path's ending does not decide it.
    int rc = avformat_alloc_output_context2(&raw_format, nullptr, "avi", file.constData());
    if (rc < 0 || !raw_format) {
        *error = QStringLiteral("cannot set up AVI output: %1").arg(avError(rc));
        return false;
    }
    std::unique_ptr<AVFormatContext, FormatDeleter> format(raw_format);
    format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) {
        *error = QStringLiteral("this FFmpeg has no MJPEG encoder");
        return false;
    }
    std::unique_ptr<AVCodecContext, CodecDeleter> enc(avcodec_alloc_context3(codec));
    enc->width = size.width();
    enc->height = size.height();
    enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
    enc->time_base = AVRational{1, kFramesPerSecond};
    enc->framerate = AVRational{kFramesPerSecond, 1};
    // QSCALE makes the encoder hold the fixed quantiser in global_quality instead of aiming at a
    // bit rate.
    enc->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    enc->global_quality = FF_QP2LAMBDA * 2;
    // Naming the transforms keeps FFmpeg from choosing one by CPU, and one thread keeps the core
    // count out of it.
    enc->dct_algo = FF_DCT_INT;
    enc->idct_algo = FF_IDCT_SIMPLE;
    enc->thread_count = 1;
    // This flag has to be set before the encoder is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(enc.get(), codec, nullptr)) < 0) {
        *error = QStringLiteral("cannot open the MJPEG encoder: %1").arg(avError(rc));
        return false;
    }
    AVStream* stream = avformat_new_stream(format.get(), nullptr);
    stream->time_base = enc->time_base;
    // Copied after opening, when the encoder has filled in its parameters, and before the header
    // that needs them.
    avcodec_parameters_from_context(stream->codecpar, enc.get());
    if ((rc = avio_open(&format->pb, file.constData(), AVIO_FLAG_WRITE)) < 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, avError(rc));
        return false;
    }
    if ((rc = avformat_write_header(format.get(), nullptr)) < 0) {
        *error = QStringLiteral("cannot write the AVI header: %1").arg(avError(rc));
        return false;
    }

    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    frame->format = enc->pix_fmt;
    frame->width = size.width();
    frame->height = size.height();
    // The buffer is sized from format, width and height, so these are set first.
    av_frame_get_buffer(frame.get(), 0);
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());

    // Writes out the packets that are ready. EAGAIN means the encoder wants another frame and EOF
    // that it is flushed; both count as success. Any other code stays in rc for the caller's
    // message.
    auto drain = [&]() {
        while ((rc = avcodec_receive_packet(enc.get(), packet.get())) == 0) {
            // Writing the header may have changed the stream's time base, so times are converted
            // from the encoder's.
            av_packet_rescale_ts(packet.get(), enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if ((rc = av_interleaved_write_frame(format.get(), packet.get())) < 0)
                return false;
        }
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
    };

    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold the last picture's buffer; this gives the frame one of its
        // own before it is overwritten.
        av_frame_make_writable(frame.get());
        fillYuv(draw(i), frame.get());
        // Counted in units of 1/16 s: frame 48 appears at 3 s.
        frame->pts = i;
        if ((rc = avcodec_send_frame(enc.get(), frame.get())) < 0 || !drain()) {
            *error = QStringLiteral("cannot encode frame %1: %2").arg(i).arg(avError(rc));
            return false;
        }
    }
    // A null frame starts the flush. The last packets must be written before the trailer closes
    // the file.
    avcodec_send_frame(enc.get(), nullptr);
    if (!drain() || (rc = av_write_trailer(format.get())) < 0) {
        *error = QStringLiteral("cannot finish %1: %2").arg(path, avError(rc));
        return false;
    }
    return true;
}
