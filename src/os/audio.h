// The audio device, fed in one of two ways: from a buffer that it plays round and round, or from a queue of blocks.
#pragma once

#include <cstdint>
#include <span>

namespace os {

// Signed samples in the machine's byte order; the device converts them when it cannot play them as they are.
struct AudioFormat {
    int channels;
    int rate;
};

enum class AudioOpened { YES, NO_DRIVER, BUSY, FAILED };

// Each closes what was open, and starts to play silence.
AudioOpened OpenLoopingAudio(const AudioFormat& format, int buffer_bytes);
AudioOpened OpenQueuedAudio(const AudioFormat& format);
void CloseAudio();

// Keeps the device away from the looping buffer while it is written. Empty, and not locked, once the device is gone.
std::span<uint8_t> LockLoopingAudio();
void UnlockLoopingAudio();
int LoopingAudioPosition(); // in bytes

// The block is copied. False once the device is gone.
bool QueueAudioBlock(std::span<const uint8_t> block);
int QueuedAudioBytes(); // not played yet
void DropQueuedAudio();

} // namespace os
