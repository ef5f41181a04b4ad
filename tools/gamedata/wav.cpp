/*
 * Builds a sound file from the inside out: a chunk's contents are finished before the chunk
 * itself, since their length is written ahead of them. WriteWav joins the format, the optional
 * loop chunks and the samples, and wraps them as RIFF.
 */
#include "gamedata/wav.h"

#include <algorithm>
#include <cmath>

namespace gamedata {
namespace {

constexpr int FORMAT_PCM = 1;
constexpr int CUE_POINT_ID = 1;

Bytes Chunk(std::string_view identifier, const ByteWriter& data)
{
    // The length leaves out the padding: 3 bytes of data record 3 but take up 4 after the 8-byte
    // header.
    return ByteWriter().Text(identifier).Long(data.size()).Append(data.bytes).Align(2).bytes;
}

Bytes FormatChunk(const Wav& wav)
{
    const int block = wav.channels * wav.bits / 8;
    ByteWriter format;
    format.Short(FORMAT_PCM).Short(wav.channels).Long(wav.rate).Long(std::int64_t(wav.rate) * block);
    return Chunk("fmt ", format.Short(block).Short(wav.bits));
}

Bytes CueChunk(int sample)
{
    ByteWriter cue;
    cue.Long(1); // the number of points
    return Chunk("cue ", cue.Long(CUE_POINT_ID).Long(sample).Text("data").Long(0).Long(0).Long(sample));
}

Bytes MarkChunk(int length)
{
    const Bytes region = Chunk("ltxt", ByteWriter().Long(CUE_POINT_ID).Long(length).Text("mark").Long(0).Long(0));
    return Chunk("LIST", ByteWriter().Text("adtl").Append(region));
}

Bytes DataChunk(const Wav& wav)
{
    ByteWriter data;
    for (const float sample : wav.samples) {
        // A sample of 1.0 gives 32768, one step too far, and is clamped to 32767. With 8 bits, the
        // shift and the 128 turn -32768..32767 into 0..255, as that format is unsigned.
        const int value = std::clamp(int(std::lround(sample * 32768)), INT16_MIN, INT16_MAX);
        if (wav.bits == 8)
            data.Byte((value >> 8) + 128);
        else
            data.Short(value);
    }
    return Chunk("data", data);
}

} // namespace

Wav SineTone(float hertz, float seconds, int rate)
{
    Wav wav{.rate = rate};
    for (int i = 0; i < int(seconds * float(rate)); ++i)
        wav.samples.push_back(float(0.5 * std::sin(2 * PI * hertz * i / rate)));
    return wav;
}

Bytes WriteWav(const Wav& wav)
{
    ByteWriter riff;
    riff.Text("WAVE").Append(FormatChunk(wav));
    // 0 is a valid start, so -1 stands for a sound without a loop.
    if (wav.loop_start >= 0)
        riff.Append(CueChunk(wav.loop_start));
    if (wav.loop_length > 0)
        riff.Append(MarkChunk(wav.loop_length));
    return Chunk("RIFF", riff.Append(DataChunk(wav)));
}

} // namespace gamedata
