// The header of a RIFF WAVE file.
#pragma once

#include <cstdint>
#include <span>

constexpr int NO_LOOP = -1;

struct WavInfo {
    int rate;
    int width; // bytes a sample: 1, unsigned, or 2, signed
    int channels;
    int loopstart; // below `samples`, or NO_LOOP
    int samples;   // all of them lie in the file
    int dataofs;
    bool damaged; // refused for damage that its message tells in full
};

// What is wrong with a file is printed, and leaves `channels` 0. Only a loop that ends beyond the data is fatal.
WavInfo S_GetWavInfo(const char* name, std::span<const uint8_t> file);
