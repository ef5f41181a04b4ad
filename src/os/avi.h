// AVI files, with video codecs and MP3, through libraries that are loaded at run time and may be missing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace os {

enum class Library { LOADED, NOT_FOUND, INCOMPLETE };
Library LoadAviLibrary();

// Needs the library. Null when it has no MP3 encoder.
const char* Mp3EncoderName();

// Open it, add the video stream and perhaps an audio stream, start it, write; the destructor completes the file.
class AviFile {
public:
    AviFile();
    ~AviFile();

    bool Open(const char* path);
    bool AddVideoStream(int width, int height, int frame_rate);
    bool CompressVideo(uint32_t fourcc);
    bool AddAudioStream(int sample_rate); // 16-bit stereo
    bool CompressAudio(int bits_a_second);
    bool Start();

    // Rows of BGR bytes without padding, from the bottom up.
    bool WriteVideo(std::span<const uint8_t> pixels);
    bool WriteAudio(std::span<const int16_t> samples);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace os
