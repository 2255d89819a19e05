/*
 * Encodes flat grey frames as MJPEG and muxes them into an AVI file. Each frame is filled, sent to
 * the encoder and its packets are written before the next one is started. The order is fixed: the
 * codec is opened before its parameters are copied to the stream, the header comes before the
 * packets, and the trailer after the encoder is drained.
 */
#include "support/TestClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

int greyOf(int frame)
{
    // Frames 0 to 5 give 30, 70, 110, 150, 190 and 230: wide steps that fit a byte and stay below
    // MarkGrey.
    return 30 + 40 * frame;
}

void writeClip(const QString& path, QSize size, bool marked)
{
    const int width = size.width();
    const int height = size.height();
    const QByteArray name = QFile::encodeName(path);
    AVFormatContext* muxer = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&muxer, nullptr, "avi", name.constData()), 0);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    ASSERT_NE(encoder, nullptr);
    AVStream* stream = avformat_new_stream(muxer, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
    codec->time_base = { 1, ClipRate_fps };
    codec->framerate = { ClipRate_fps, 1 };
    ASSERT_GE(avcodec_open2(codec, encoder, nullptr), 0);
    ASSERT_GE(avcodec_parameters_from_context(stream->codecpar, codec), 0);
    stream->time_base = codec->time_base;
    ASSERT_GE(avio_open(&muxer->pb, name.constData(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(muxer, nullptr), 0);

    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const auto writePackets = [&] {
        // Ends when the encoder wants another frame or is fully drained.
        while (avcodec_receive_packet(codec, packet) == 0) {
            // Writing the header may change the stream's time base, so timestamps counted in
            // frames are converted to it.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(muxer, packet);
        }
    };
    for (int i = 0; i < ClipFrames; ++i) {
        // av_frame_unref resets these fields, so they are set again for each frame.
        frame->format = codec->pix_fmt;
        frame->width = width;
        frame->height = height;
        ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
        for (int plane = 0; plane < 3; ++plane) {
            // Chroma planes have half the rows, rounded up: 48 gives 24. Their value 128 means no
            // colour.
            const int rows = plane == 0 ? height : (height + 1) / 2;
            memset(frame->data[plane], plane == 0 ? greyOf(i) : 128, size_t(frame->linesize[plane]) * rows);
        }
        // Only luma changes, so the mark stays grey. At width 64 it starts at column 48 and covers
        // 16 pixels.
        for (int y = 0; marked && y < height; ++y)
            memset(frame->data[0] + size_t(frame->linesize[0]) * y + width * 3 / 4, MarkGrey, width - width * 3 / 4);
        frame->pts = i;
        ASSERT_GE(avcodec_send_frame(codec, frame), 0);
        av_frame_unref(frame);
        writePackets();
    }
    // A null frame tells the encoder to give out what it still holds.
    avcodec_send_frame(codec, nullptr);
    writePackets();
    ASSERT_GE(av_write_trailer(muxer), 0);
    // The trailer is written through pb, so it closes afterwards; freeing the muxer would not
    // close it.
    avio_closep(&muxer->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(muxer);
}
