/*
 * Mixes in blocks of at most PAINT_FRAMES: S_PaintChannels clears the paint buffer, lets each
 * audible channel add its samples, and then scales, clips and copies the sum into the circular
 * output. The paint buffer holds sums on a 16-bit scale but in int, so loud mixes are clipped only
 * at the end. paintedtime is both the start of the block and the place in the output, so it may
 * advance only after the transfer. An output that fails during a transfer is restarted there, and
 * mixing ends if that leaves none.
 */
#include "sound/mixer.h"

#include "capture/capture.h"
#include "sound/channels.h"
#include "sound/output.h"
#include "sound/sfx.h"

#include <algorithm>

int paintedtime;
int soundtime;

Cvar volume{.name = "volume", .string = "0.7", .archive = true};

namespace {

constexpr int PAINT_FRAMES = 512;
constexpr int LEFT = 0;
constexpr int RIGHT = 1;

// One row a side, so that the compiler can paint several frames at once.
int paintbuffer[2][PAINT_FRAMES];

void S_PaintChannelFrom8(Channel& channel, const int8_t* samples, int offset, int count)
{
    // These samples have 32 steps of volume.
    channel.leftvol = std::min(channel.leftvol, 255);
    channel.rightvol = std::min(channel.rightvol, 255);
    // A full 8-bit sample times at most 248 still fits 16 bits. No shift is needed: 100 * 248 is
    // 24800, just what the 16-bit painter gets from 25600 * 248 >> 8.
    const auto left = int16_t(channel.leftvol & ~7);
    const auto right = int16_t(channel.rightvol & ~7);

    for (int i = 0; i < count; i++) {
        const int sample = samples[i]; // NOLINT(bugprone-signed-char-misuse): it is a number
        paintbuffer[LEFT][offset + i] += int16_t(sample * left);
        paintbuffer[RIGHT][offset + i] += int16_t(sample * right);
    }
}

void S_PaintChannelFrom16(const Channel& channel, const int16_t* samples, int offset, int count)
{
    // Volumes are capped at 32767, so they fit 16 bits and the products below fit an int.
    const auto left = int16_t(channel.leftvol);
    const auto right = int16_t(channel.rightvol);
    for (int i = 0; i < count; i++) {
        paintbuffer[LEFT][offset + i] += samples[i] * left >> 8;
        paintbuffer[RIGHT][offset + i] += samples[i] * right >> 8;
    }
}

void PaintChannel(Channel& channel, SfxCache& sound, int endtime)
{
    // Each round plays up to the end of the sound or of the block, so a short loop can repeat
    // several times in one block.
    for (int time = paintedtime; time < endtime;) {
        // The sound may have been reloaded from another file since it was started.
        channel.end = std::min(channel.end, time + sound.length - channel.pos);

        if (const int count = std::min(channel.end, endtime) - time; count > 0) {
            if (sound.width == 1)
                S_PaintChannelFrom8(channel, sound.Samples<int8_t>() + channel.pos, time - paintedtime, count);
            else
                S_PaintChannelFrom16(channel, sound.Samples<int16_t>() + channel.pos, time - paintedtime, count);
            channel.pos += count;
            time += count;
        }
        // A looping channel that was inaudible for a while, or an ambient one whose end was never
        // set, arrives with its end in the past. It paints nothing and goes straight to the loop
        // point.
        if (time < channel.end)
            continue;

        if (sound.loopstart == NO_LOOP) {
            channel.sfx = nullptr;
            return;
        }
        // With a length of 1000 and a loopstart of 400, the next 600 frames play samples 400 to
        // 999.
        channel.pos = sound.loopstart;
        channel.end = time + sound.length - sound.loopstart;
    }
}

int16_t OutputValue(int side, int frame, int volume_factor)
{
    // The factor is in 256ths: at volume 0.7 it is 179, and a sum of 1000 becomes 699. The product
    // needs 64 bits because many loud channels can add up.
    return int16_t(std::clamp<int64_t>(int64_t(paintbuffer[side][frame]) * volume_factor >> 8, INT16_MIN, INT16_MAX));
}

void S_WriteStereo16Block(int16_t* block, int frames, int volume_factor)
{
    for (int frame = 0; frame < frames; frame++) {
        block[2 * frame + LEFT] = OutputValue(LEFT, frame, volume_factor);
        block[2 * frame + RIGHT] = OutputValue(RIGHT, frame, volume_factor);
    }
}

// Each of the two returns false when the device is gone.
bool S_TransferStereo16(int frames, int volume_factor)
{
    int16_t block[2 * PAINT_FRAMES];
    S_WriteStereo16Block(block, frames, volume_factor);
    // Done before the lock, so the capture gets these frames even if the device is gone.
    Capture_TransferStereo16({block, size_t(2 * frames)});

    const OutputLock output("S_TransferStereo16");
    if (!output)
        return false;
    // The mask works because the buffer size is a power of two. With 32768 samples and paintedtime
    // at 16380, start is 32760: of 10 frames, 8 samples fit before the end and 12 go to the front.
    const int start = 2 * (paintedtime & (shm->samples / 2 - 1));
    const int before_wrap = std::min(2 * frames, shm->samples - start);
    std::copy(block, block + before_wrap, output.Words().begin() + start);
    std::copy(block + before_wrap, block + 2 * frames, output.Words().begin());
    return true;
}

bool TransferAnyFormat(int frames, int volume_factor)
{
    const OutputLock output("S_TransferPaintBuffer");
    if (!output)
        return false;
    for (int i = 0; i < frames * shm->channels; i++) {
        const int16_t value = OutputValue(i % shm->channels, i / shm->channels, volume_factor);
        const size_t position = (size_t(paintedtime) * shm->channels + i) & (shm->samples - 1);
        if (shm->samplebits == 16)
            output.Words()[position] = value;
        else
            output.Bytes()[position] = uint8_t((value >> 8) + 128);
    }
    return true;
}

void S_TransferPaintBuffer(int endtime)
{
    const auto transfer = shm->samplebits == 16 && shm->channels == 2 ? S_TransferStereo16 : TransferAnyFormat;
    // The transfer has released its lock by the time it returns, so the device can be closed here.
    // This block is not sent again.
    if (!transfer(endtime - paintedtime, FloatToInt(volume.value * 256))) {
        S_Shutdown();
        S_Startup();
    }
}

} // namespace

void S_PaintChannels(int endtime)
{
    // shm is tested in every round because a transfer can fail and the restart may find no output.
    while (shm && paintedtime < endtime) {
        const int end = std::min(endtime, paintedtime + PAINT_FRAMES);
        for (auto& side : paintbuffer)
            std::fill_n(side, end - paintedtime, 0);

        for (Channel& channel : S_ChannelsInUse()) {
            // A sound that has left the cache is loaded again here. If that fails, the channel is
            // skipped and keeps its position.
            if (SfxCache* sound = channel.Audible() ? S_LoadSound(*channel.sfx) : nullptr)
                PaintChannel(channel, *sound, end);
        }
        S_TransferPaintBuffer(end);
        paintedtime = end;
    }
}
