// Sounds as RIFF WAVE files.
#pragma once

#include "gamedata/bytes.h"

namespace gamedata {

struct Wav {
    std::vector<float> samples{}; // -1..1, clipped beyond; interleaved when there are several channels
    int rate = 11025;
    int bits = 16; // or 8
    int channels = 1;
    int loop_start = -1; // the sample that a looping sound returns to
    int loop_length = 0; // 0 loops at the end of the data
};

Wav SineTone(float hertz, float seconds, int rate = 11025);

Bytes WriteWav(const Wav& wav);

} // namespace gamedata
