/*
 * Lets unique_ptr release FFmpeg objects through FFmpeg's own functions. Four of these take the
 * pointer's address in order to null it, so each operator passes its by-value copy.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>

// FFmpeg's objects owned by unique_ptr, each freed by its own function.
struct FormatCloser {
    // Leaves an AVIOContext supplied by the caller alone; its owner frees that.
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
