// The sound output: a circular buffer that the mixer keeps filled ahead of the play position.
// Behind it is the device's own looping buffer, a queue of blocks cut from it, or just the clock.
#pragma once

#include <cstdint>
#include <span>

struct Dma {
    int channels;
    int samples; // the buffer's size, a power of two; a stereo frame counts twice
    int samplebits;
    int speed;       // frames a second
    uint8_t* buffer; // null when the device holds it: see OutputLock
};

extern Dma* shm;        // null while no output runs
extern int snd_blocked; // mixing stops while it is above 0

// Opens a device, or with "-simsound" simulates one. After a restart it tries only the kind that worked before.
void S_Startup();

int SNDDMA_GetDMAPos(); // in samples
void SNDDMA_Submit();

// Access to the buffer for writing. When the device is gone, that is reported in the user's name and it is empty.
class OutputLock {
public:
    explicit OutputLock(const char* user);
    ~OutputLock();
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

    explicit operator bool() const { return !bytes_.empty(); }
    std::span<uint8_t> Bytes() const { return bytes_; }
    std::span<int16_t> Words() const { return {reinterpret_cast<int16_t*>(bytes_.data()), bytes_.size() / 2}; }

private:
    std::span<uint8_t> bytes_;
    bool locked_ = false;
};
