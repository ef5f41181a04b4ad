/*
 * Writes an AVI file with FFmpeg's muxer and, on request, its encoders. A stream starts out as raw
 * video or PCM; CompressVideo or CompressAudio then attaches an encoder and replaces the stream's
 * parameters, which must happen before Start writes the header. Samples and pictures are
 * afterwards either wrapped in a packet as they are or sent through Encode. Both paths end in
 * WritePacket, which uses the one shared packet and keeps the time of each track.
 */
#include "os/avi.h"

#include "os/av_library.h"

#include <algorithm>
#include <string>

namespace os {
namespace {

constexpr int CHANNELS = 2;
constexpr int PIXEL_BYTES = 3;
constexpr int VIDEO_QUANTISER = 3; // near the fine end of 1..31

// One stream of the file, and its encoder unless it is stored as it comes.
struct Track {
    AVStream* stream = nullptr;
    AVRational unit{}; // the duration of a frame, or of a sample
    // Where the next packet starts, counted in `unit`.
    int64_t written = 0;

    AVCodecContext* encoder = nullptr;
    AVFrame* frame = nullptr;
    // Frames given to the encoder so far. This can run ahead of the packets written while the
    // encoder holds frames back.
    int64_t encoded = 0;
};

} // namespace

struct AviFile::State {
    AVFormatContext* file = nullptr;
    // This already calls through `av`, so the library must be loaded before an AviFile is made.
    // Open checks the result for null.
    AVPacket* packet = av.av_packet_alloc();
    bool started = false;

    Track video;
    SwsContext* converter = nullptr;

    Track audio;
    int samples_in_frame = 0;
    int samples_to_skip = 0;

    bool AddTrack(Track& track, AVMediaType type, AVCodecID codec, int rate)
    {
        track.stream = av.avformat_new_stream(file, nullptr);
        if (!track.stream)
            return false;
        // The muxer may change the stream's time base when it writes the header. `unit` keeps
        // ours, and WritePacket converts between the two.
        track.stream->time_base = track.unit = {1, rate};
        track.stream->codecpar->codec_type = type;
        track.stream->codecpar->codec_id = codec;
        return true;
    }

    // A null codec, from a search that found none, gives false. Whatever was allocated stays in
    // the track for the destructor to free.
    static bool AllocateEncoder(Track& track, const AVCodec* codec)
    {
        track.encoder = codec ? av.avcodec_alloc_context3(codec) : nullptr;
        track.frame = av.av_frame_alloc();
        if (track.encoder)
            track.encoder->time_base = track.unit;
        return track.encoder && track.frame;
    }

    static bool OpenEncoder(Track& track)
    {
        // The parameters are copied after opening, since opening fills in some of them, such as
        // the codec's extra data.
        return av.avcodec_open2(track.encoder, nullptr, nullptr) >= 0 &&
               av.avcodec_parameters_from_context(track.stream->codecpar, track.encoder) >= 0;
    }

    // An AVI file has no time stamps: its packets simply follow each other from 0.
    bool WritePacket(Track& track, int64_t duration)
    {
        packet->stream_index = track.stream->index;
        // With 1152 samples to a packet, the third one starts at 2304 units. Both stamps can be
        // equal because no B-frames reorder the pictures.
        packet->pts = packet->dts = av.av_rescale_q(track.written, track.unit, track.stream->time_base);
        packet->duration = av.av_rescale_q(duration, track.unit, track.stream->time_base);
        track.written += duration;
        // The call takes over the packet's data and leaves the packet blank even when it fails, so
        // it can be filled again at once.
        return av.av_interleaved_write_frame(file, packet) >= 0;
    }

    bool WriteAsItIs(Track& track, std::span<const std::byte> bytes, int64_t duration)
    {
        if (av.av_new_packet(packet, int(bytes.size())) < 0)
            return false;
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<std::byte*>(packet->data));
        packet->flags |= AV_PKT_FLAG_KEY;
        return WritePacket(track, duration);
    }

    // A null frame drains the encoder.
    bool Encode(Track& track, AVFrame* frame)
    {
        // An audio encoder tells how many samples it takes in a frame; a video encoder leaves 0,
        // and its picture lasts one unit.
        const int duration = std::max(track.encoder->frame_size, 1);
        if (frame)
            frame->pts = track.encoded++ * duration;
        bool written = av.avcodec_send_frame(track.encoder, frame) >= 0;
        // One frame may yield no packet or several. Taking all that are ready makes room for the
        // next frame.
        while (av.avcodec_receive_packet(track.encoder, packet) >= 0)
            written &= WritePacket(track, duration);
        return written;
    }

    bool EncodeSample(int16_t left, int16_t right)
    {
        // The encoder may still hold the buffers of the frame sent last, in which case this gives
        // the frame new ones. Checking at the first sample is enough, since the frame is only sent
        // when full.
        if (samples_in_frame == 0 && av.av_frame_make_writable(audio.frame) < 0)
            return false;
        reinterpret_cast<int16_t*>(audio.frame->data[0])[samples_in_frame] = left;
        reinterpret_cast<int16_t*>(audio.frame->data[1])[samples_in_frame] = right;
        // The count wraps to 0 at the last sample, and that is what sends the frame: with 1152
        // samples, the first 1151 calls only store.
        samples_in_frame = (samples_in_frame + 1) % audio.frame->nb_samples;
        return samples_in_frame != 0 || Encode(audio, audio.frame);
    }

    void Finish()
    {
        // Fills up the last frame with silence. The count wraps even when encoding fails, so the
        // loop ends.
        while (samples_in_frame != 0)
            EncodeSample(0, 0);
        // Draining comes before the trailer, because the packets that the encoders still hold
        // belong in the file.
        for (Track* track : {&video, &audio}) {
            if (track->encoder)
                Encode(*track, nullptr);
        }
        av.av_write_trailer(file);
    }
};

AviFile::AviFile() : state_(std::make_unique<State>()) {}

AviFile::~AviFile()
{
    // A trailer may only follow a header that was written.
    if (state_->started)
        state_->Finish();
    // The freeing functions accept null, so a file that was only partly set up takes the same
    // path. The output is closed before the context that holds its pointer is freed; the streams
    // go with that context.
    for (Track* track : {&state_->video, &state_->audio}) {
        av.avcodec_free_context(&track->encoder);
        av.av_frame_free(&track->frame);
    }
    av.sws_freeContext(state_->converter);
    av.av_packet_free(&state_->packet);
    if (state_->file)
        av.avio_closep(&state_->file->pb);
    av.avformat_free_context(state_->file);
}

bool AviFile::Open(const char* path)
{
    // Without the prefix, a ':' in the path could name a network protocol.
    const std::string address = std::string("file:") + path;
    // The steps stop at the first failure. The option makes the muxer treat raw RGB as stored from
    // the bottom up, which is the order WriteVideo receives.
    return state_->packet && av.avformat_alloc_output_context2(&state_->file, nullptr, "avi", nullptr) >= 0 &&
           av.av_opt_set_int(state_->file->priv_data, "flipped_raw_rgb", 1, 0) >= 0 &&
           av.avio_open(&state_->file->pb, address.c_str(), AVIO_FLAG_WRITE) >= 0;
}

bool AviFile::AddVideoStream(int width, int height, int frame_rate)
{
    if (!state_->AddTrack(state_->video, AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_RAWVIDEO, frame_rate))
        return false;
    AVCodecParameters& format = *state_->video.stream->codecpar;
    format.width = width;
    format.height = height;
    format.format = AV_PIX_FMT_BGR24;
    format.bits_per_coded_sample = 8 * PIXEL_BYTES;
    return true;
}

bool AviFile::CompressVideo(uint32_t fourcc)
{
    // The list of tag tables ends with null. A code that the tables lack gives no codec ID, and
    // then no encoder is found.
    const AVCodecTag* const tags[] = {av.avformat_get_riff_video_tags(), nullptr};
    const AVCodec* codec = av.avcodec_find_encoder(av.av_codec_get_id(tags, fourcc));
    Track& video = state_->video;
    if (!codec || !codec->pix_fmts || !State::AllocateEncoder(video, codec))
        return false;

    AVCodecContext& encoder = *video.encoder;
    AVFrame& frame = *video.frame;
    // The size comes from the stream, so AddVideoStream must have succeeded before.
    frame.width = encoder.width = video.stream->codecpar->width;
    frame.height = encoder.height = video.stream->codecpar->height;
    frame.format = encoder.pix_fmt = codec->pix_fmts[0];
    // Asks for constant quality instead of a bit rate; the encoder heeds the value only with the
    // QSCALE flag set below.
    frame.quality = encoder.global_quality = VIDEO_QUANTISER * FF_QP2LAMBDA;
    encoder.flags |= AV_CODEC_FLAG_QSCALE;
    encoder.gop_size = 1; // every frame a key frame
    encoder.max_b_frames = 0;
    encoder.codec_tag = fourcc;

    state_->converter = av.sws_getContext(frame.width, frame.height, AV_PIX_FMT_BGR24, frame.width, frame.height,
                                          encoder.pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The frame's buffer can only be allocated once its size and format are set.
    return state_->converter && State::OpenEncoder(video) && av.av_frame_get_buffer(&frame, 0) >= 0;
}

bool AviFile::AddAudioStream(int sample_rate)
{
    if (!state_->AddTrack(state_->audio, AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_PCM_S16LE, sample_rate))
        return false;
    AVCodecParameters& format = *state_->audio.stream->codecpar;
    av.av_channel_layout_default(&format.ch_layout, CHANNELS);
    format.sample_rate = sample_rate;
    format.bits_per_coded_sample = 16;
    format.block_align = CHANNELS * sizeof(int16_t);
    // At 44100 samples a second this is 8 * 44100 * 4 = 1411200 bits.
    format.bit_rate = int64_t(8) * sample_rate * format.block_align;
    return true;
}

bool AviFile::CompressAudio(int bits_a_second)
{
    Track& audio = state_->audio;
    if (!State::AllocateEncoder(audio, av.avcodec_find_encoder(AV_CODEC_ID_MP3)))
        return false;

    AVCodecContext& encoder = *audio.encoder;
    AVFrame& frame = *audio.frame;
    av.av_channel_layout_default(&encoder.ch_layout, CHANNELS);
    av.av_channel_layout_default(&frame.ch_layout, CHANNELS);
    // The unit is 1/rate, so its denominator is the rate given to AddAudioStream.
    frame.sample_rate = encoder.sample_rate = audio.unit.den;
    frame.format = encoder.sample_fmt = AV_SAMPLE_FMT_S16P;
    encoder.bit_rate = bits_a_second;
    if (!State::OpenEncoder(audio))
        return false;

    // The encoder starts with silence of its own. Leaving out as much keeps the sound in step with the picture.
    state_->samples_to_skip = encoder.initial_padding;
    // Known only once the encoder is open, and needed before the buffer is allocated.
    frame.nb_samples = encoder.frame_size;
    return av.av_frame_get_buffer(&frame, 0) >= 0;
}

bool AviFile::Start()
{
    state_->started = av.avformat_write_header(state_->file, nullptr) >= 0;
    return state_->started;
}

bool AviFile::WriteVideo(std::span<const uint8_t> pixels)
{
    Track& video = state_->video;
    if (!video.encoder)
        return state_->WriteAsItIs(video, std::as_bytes(pixels), 1);

    AVFrame& frame = *video.frame;
    if (av.av_frame_make_writable(&frame) < 0)
        return false;
    const int row_bytes = frame.width * PIXEL_BYTES;
    // The last row in memory is the top of the picture, so the converter starts there and steps
    // backwards. For 640 by 480 a row has 1920 bytes; reading starts at byte 919680 and moves by
    // -1920.
    const uint8_t* const top_row[4] = {pixels.last(row_bytes).data()};
    const int downwards[4] = {-row_bytes};
    av.sws_scale(state_->converter, top_row, downwards, 0, frame.height, frame.data, frame.linesize);
    return state_->Encode(video, &frame);
}

bool AviFile::WriteAudio(std::span<const int16_t> samples)
{
    // The duration counts pairs: 2048 values last 1024 units.
    if (!state_->audio.encoder)
        return state_->WriteAsItIs(state_->audio, std::as_bytes(samples), std::ssize(samples) / CHANNELS);

    bool written = true;
    // Takes a left and a right value at a time, so the span must hold whole pairs. Skipping
    // carries on over several calls until the encoder's padding is made up for.
    for (size_t i = 0; i < samples.size(); i += CHANNELS) {
        if (state_->samples_to_skip > 0)
            state_->samples_to_skip--;
        else
            written &= state_->EncodeSample(samples[i], samples[i + 1]);
    }
    return written;
}

} // namespace os
