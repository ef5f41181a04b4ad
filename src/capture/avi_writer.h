// The movie file: one video stream and, when there is sound, one audio stream. Every failure is printed.
#pragma once

#include <cstdint>
#include <span>

struct AviSettings {
    int width, height;
    int frame_rate;
    const char* codec; // a four-character code; uncompressed when it begins with '0'
    int sample_rate;   // 0: no sound
    bool mp3;
    int mp3_kbps;
};

// Each reports on the console, and tells whether its part is available.
bool AVI_LoadLibrary();
bool AVI_LoadACMLibrary();

bool AVI_OpenFile(const char* path, const AviSettings& settings);
void AVI_CloseFile();

// Rows of BGR bytes from the bottom up.
void AVI_WriteVideo(int width, int height, std::span<const uint8_t> pixels);
void AVI_WriteAudio(std::span<const int16_t> samples);
