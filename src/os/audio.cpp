/*
 * Plays sound through one SDL device, either pulled by a callback out of a looping buffer or
 * pushed as blocks into SDL's own queue. Both ways of opening close the previous device and then
 * share Open, where a null callback selects the queue. The device's thread reads the looping
 * buffer and moves loop_position on, while the caller writes the buffer under the device's lock.
 */
#include "os/audio.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace os {
namespace {

constexpr int FRAMES_A_FETCH = 256;

SDL_AudioDeviceID device;
std::vector<uint8_t> loop;
// Atomic because LoopingAudioPosition reads it without taking the device's lock.
std::atomic<int> loop_position;

// On the device's own thread, with its lock held.
void FetchFromLoop(void*, Uint8* out, int bytes)
{
    while (bytes > 0) {
        const int position = loop_position;
        // A run stops at the end of the buffer. With a loop of 1000 bytes, position 900 and 256
        // bytes wanted, 100 are copied first, then 156 from the start, and the position ends at
        // 156.
        const int run = std::min(bytes, int(loop.size()) - position);
        out = std::copy_n(loop.data() + position, run, out);
        loop_position = (position + run) % int(loop.size());
        bytes -= run;
    }
}

AudioOpened Open(const AudioFormat& format, SDL_AudioCallback fetch)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return AudioOpened::NO_DRIVER;

    SDL_AudioSpec wanted{};
    wanted.freq = format.rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(format.channels);
    wanted.samples = FRAMES_A_FETCH;
    wanted.callback = fetch;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        const bool busy = std::strstr(SDL_GetError(), "busy");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return busy ? AudioOpened::BUSY : AudioOpened::FAILED;
    }
    // SDL opens a device paused; the callback or the queue is not heard before this.
    SDL_PauseAudioDevice(device, 0);
    return AudioOpened::YES;
}

bool DeviceIsThere()
{
    return device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PLAYING;
}

} // namespace

AudioOpened OpenLoopingAudio(const AudioFormat& format, int buffer_bytes)
{
    CloseAudio();
    // The old device is closed by now, so its thread cannot be reading the vector while it is
    // reallocated.
    loop.assign(buffer_bytes, 0);
    loop_position = 0;
    return Open(format, FetchFromLoop);
}

AudioOpened OpenQueuedAudio(const AudioFormat& format)
{
    CloseAudio();
    return Open(format, nullptr);
}

void CloseAudio()
{
    if (device == 0)
        return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
}

std::span<uint8_t> LockLoopingAudio()
{
    if (!DeviceIsThere())
        return {};
    SDL_LockAudioDevice(device);
    return loop;
}

void UnlockLoopingAudio()
{
    SDL_UnlockAudioDevice(device);
}

int LoopingAudioPosition()
{
    return loop_position;
}

bool QueueAudioBlock(std::span<const uint8_t> block)
{
    return DeviceIsThere() && SDL_QueueAudio(device, block.data(), Uint32(block.size())) == 0;
}

int QueuedAudioBytes()
{
    return int(SDL_GetQueuedAudioSize(device));
}

void DropQueuedAudio()
{
    SDL_ClearQueuedAudio(device);
}

} // namespace os
