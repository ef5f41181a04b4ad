// The entry points of the media libraries, looked up at run time. For this folder only.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

// clang-format off
#define AV_ENTRY_POINTS(X) \
    X(av_channel_layout_default) X(av_frame_alloc) X(av_frame_free) X(av_frame_get_buffer) X(av_frame_make_writable) \
    X(av_log_set_level) X(av_opt_set_int) X(av_rescale_q) \
    X(av_new_packet) X(av_packet_alloc) X(av_packet_free) X(avcodec_alloc_context3) X(avcodec_find_encoder) \
    X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_from_context) X(avcodec_receive_packet) \
    X(avcodec_send_frame) \
    X(av_codec_get_id) X(av_interleaved_write_frame) X(av_write_trailer) X(avformat_alloc_output_context2) \
    X(avformat_free_context) X(avformat_get_riff_video_tags) X(avformat_new_stream) X(avformat_write_header) \
    X(avio_closep) X(avio_open) \
    X(sws_freeContext) X(sws_getContext) X(sws_scale)
// clang-format on

namespace os {

struct AvLibrary {
#define DECLARE_ENTRY_POINT(name) decltype(::name)* name; // NOLINT(bugprone-macro-parentheses)
    AV_ENTRY_POINTS(DECLARE_ENTRY_POINT)
#undef DECLARE_ENTRY_POINT
};

// Complete once LoadAviLibrary has succeeded.
extern AvLibrary av;

} // namespace os
