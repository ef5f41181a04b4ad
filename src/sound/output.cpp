/*
 * Opens and closes the sound output and gives the mixer one circular buffer, whichever kind of
 * device is behind it. S_Startup sets shm and records the kind in running, which then decides how
 * the play position is found and whether SNDDMA_Submit has work to do. The looping device owns its
 * buffer, so OutputLock has to borrow it for each write; the queued and simulated outputs use
 * plain memory. S_Shutdown clears shm, and code that uses the buffer has to test shm first.
 */
#include "sound/output.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "os/audio.h"
#include "os/message_box.h"
#include "sound/sound.h"
#include "sys/clock.h"

#include <algorithm>

Dma* shm;
int snd_blocked;

namespace {

constexpr os::AudioFormat DEVICE_FORMAT{.channels = 2, .rate = 11025};
constexpr int SIMULATED_RATE = 22050;
constexpr int SAMPLE_BYTES = 2;
constexpr int BUFFER_BYTES = 65536;

constexpr int BLOCK_BYTES = 1024;
constexpr int BUFFER_BLOCKS = BUFFER_BYTES / BLOCK_BYTES;
// Eight blocks are 2048 stereo frames, about 0.19 seconds at 11025 frames a second. Fewer would
// risk gaps, and more would delay new sounds.
constexpr int BLOCKS_AHEAD = 8;

enum class Output { NONE, LOOPING, QUEUED, SIMULATED };
// NOT_AVAILABLE means that the user chose to go without sound, so no other kind of output is
// tried.
enum class Attempt { SUCCESS, FAILURE, NOT_AVAILABLE };

Dma description;
Output running;
// Kept through a shutdown, which resets running, so that a restart knows which kind to open.
Output last_set_up;
bool first_set_up = true;

// Aligned because OutputLock::Words reads these bytes as 16-bit samples.
alignas(int16_t) uint8_t block_memory[BUFFER_BYTES];
int next_block;

void Describe(int rate, uint8_t* buffer)
{
    description = {.channels = DEVICE_FORMAT.channels,
                   .samples = BUFFER_BYTES / SAMPLE_BYTES,
                   .samplebits = 8 * SAMPLE_BYTES,
                   .speed = rate,
                   .buffer = buffer};
    shm = &description;
}

// Stays BUSY only when the user gives up.
os::AudioOpened OpenWithRetries(os::AudioOpened (*open)())
{
    os::AudioOpened opened = open();
    // Only BUSY is worth a retry. Other failures return at once, without asking the user.
    while (opened == os::AudioOpened::BUSY &&
           os::AskRetryOrCancel("Sound not available",
                                "The sound hardware is in use by another app.\n\nSelect Retry to try to start sound "
                                "again or Cancel to run Kerfu with no sound."))
        opened = open();
    return opened;
}

// The device takes any format and has one kind of buffer, so the two switches change only what is reported.
void ReportLoopingBuffer()
{
    const bool format_set = !COM_CheckParm("-snoforceformat");
    if (format_set && first_set_up)
        Con_PrintfNoUpdate("Set primary sound buffer format: yes\n");

    if (format_set && COM_CheckParm("-primarysound"))
        Con_PrintfNoUpdate("Using primary sound buffer\n");
    else if (first_set_up)
        Con_PrintfNoUpdate("Using secondary sound buffer\n");

    if (first_set_up)
        Con_PrintfNoUpdate("   %d channel(s)\n   %d bits/sample\n   %d bytes/sec\n", shm->channels, shm->samplebits,
                           shm->speed);
}

Attempt SNDDMA_InitDirect()
{
    switch (OpenWithRetries([] { return os::OpenLoopingAudio(DEVICE_FORMAT, BUFFER_BYTES); })) {
    case os::AudioOpened::BUSY:
        Con_PrintfNoUpdate("DirectSoundCreate failure hardware already in use\n");
        return Attempt::NOT_AVAILABLE;
    case os::AudioOpened::NO_DRIVER: Con_PrintfNoUpdate("No DirectSound driver installed\n"); return Attempt::FAILURE;
    case os::AudioOpened::FAILED: Con_PrintfNoUpdate("DirectSound create failed\n"); return Attempt::FAILURE;
    case os::AudioOpened::YES: break;
    }
    // The null buffer tells OutputLock to ask the device for its memory.
    Describe(DEVICE_FORMAT.rate, nullptr);
    ReportLoopingBuffer();
    return Attempt::SUCCESS;
}

bool SNDDMA_InitWav()
{
    const os::AudioOpened opened = OpenWithRetries([] { return os::OpenQueuedAudio(DEVICE_FORMAT); });
    if (opened != os::AudioOpened::YES) {
        Con_PrintfNoUpdate(opened == os::AudioOpened::BUSY ? "waveOutOpen failure;\n  hardware already in use\n"
                                                           : "waveOutOpen failed\n");
        return false;
    }
    // SNDDMA_Submit sends blocks from the start whether or not the mixer has filled them, so sound
    // left from before a restart must go.
    std::ranges::fill(block_memory, 0);
    next_block = 0;
    Describe(DEVICE_FORMAT.rate, block_memory);
    return true;
}

// The first start tries the looping device and then the queue. Later starts try only the kind in
// last_set_up; once that is NONE, because an attempt failed, they open nothing.
Output SNDDMA_Init()
{
    if (!COM_CheckParm("-wavonly") && (first_set_up || last_set_up == Output::LOOPING)) {
        const Attempt attempt = SNDDMA_InitDirect();
        if (attempt == Attempt::SUCCESS) {
            if (first_set_up)
                Con_PrintfNoUpdate("DirectSound initialized\n");
            return Output::LOOPING;
        }
        Con_PrintfNoUpdate("DirectSound failed to init\n");
        if (attempt == Attempt::NOT_AVAILABLE)
            return Output::NONE;
    }

    if (first_set_up || last_set_up == Output::QUEUED) {
        if (SNDDMA_InitWav()) {
            if (first_set_up)
                Con_PrintfNoUpdate("Wave sound initialized\n");
            return Output::QUEUED;
        }
        Con_PrintfNoUpdate("Wave sound failed to init\n");
    }
    return Output::NONE;
}

void SNDDMA_Shutdown()
{
    os::CloseAudio();
    running = Output::NONE;
    // Blocks are counted against a running queue, so the count must not carry over to the next
    // output.
    snd_blocked = 0;
}

Output SimulateOutput()
{
    Describe(SIMULATED_RATE, Hunk_AllocArray<uint8_t>(BUFFER_BYTES, "shmbuf").data());
    return Output::SIMULATED;
}

} // namespace

void S_Startup()
{
    const bool fake_output = COM_CheckParm("-simsound");
    running = last_set_up = fake_output ? SimulateOutput() : SNDDMA_Init();
    first_set_up = false;
}

void S_Shutdown()
{
    shm = nullptr;
    SNDDMA_Shutdown();
}

int SNDDMA_GetDMAPos()
{
    switch (running) {
    case Output::LOOPING: return os::LoopingAudioPosition() / SAMPLE_BYTES;
    // With next_block at 3 the position is sample 1536.
    case Output::QUEUED: return next_block * BLOCK_BYTES / SAMPLE_BYTES; // what was sent can no longer be mixed into
    // Whole frames are taken before multiplying by the channels, so the position falls on the
    // first sample of a frame. After one second it is 44100 % 32768, or 11332.
    case Output::SIMULATED: return int(int64_t(Sys_Seconds() * shm->speed) * shm->channels % shm->samples);
    case Output::NONE: break;
    }
    return 0;
}

void SNDDMA_Submit()
{
    if (running != Output::QUEUED)
        return;

    // A partly played block counts as waiting: 1500 bytes make 2 blocks, so 6 more are sent. None
    // waiting means that the device ran dry.
    int waiting = (os::QueuedAudioBytes() + BLOCK_BYTES - 1) / BLOCK_BYTES;
    if (waiting == 0 && developer.value != 0)
        Con_PrintfNoUpdate("Sound overrun\n");

    // running is tested again because a failed write shuts the output down inside the loop.
    for (; waiting < BLOCKS_AHEAD && running == Output::QUEUED; waiting++) {
        const auto block = std::span(block_memory).subspan(size_t(next_block) * BLOCK_BYTES, BLOCK_BYTES);
        if (!os::QueueAudioBlock(block)) {
            Con_PrintfNoUpdate("Failed to write block to device\n");
            S_Shutdown();
        }
        // After a stall, blocks are sent that the mixer never reached. They must not hold the last lap's sound.
        std::ranges::fill(block, 0);
        next_block = (next_block + 1) % BUFFER_BLOCKS;
    }
}

void S_BlockSound()
{
    // Calls nest, and only the first drops what is queued. Other kinds of output are not counted.
    if (running == Output::QUEUED && ++snd_blocked == 1)
        os::DropQueuedAudio();
}

void S_UnblockSound()
{
    // An unblock can arrive without a counted block, as when the output is not a queue or was
    // restarted in between. The count must not go below 0.
    if (snd_blocked > 0)
        snd_blocked--;
}

void S_ClearBuffer()
{
    constexpr uint8_t UNSIGNED_SILENCE = 128;
    if (!shm)
        return;
    // The lock is still in scope in the else branch, but it holds nothing there, so its destructor
    // does not touch the closed device.
    if (const OutputLock output("S_ClearBuffer"); output)
        std::ranges::fill(output.Bytes(), shm->samplebits == 8 ? UNSIGNED_SILENCE : 0);
    else
        S_Shutdown();
}

// shm must not be null. Plain memory needs no lock, so locked_ stays false and the destructor has
// nothing to release.
OutputLock::OutputLock(const char* user)
{
    if (shm->buffer) {
        bytes_ = {shm->buffer, size_t(shm->samples * shm->samplebits / 8)};
        return;
    }
    bytes_ = os::LockLoopingAudio();
    locked_ = !bytes_.empty();
    if (!locked_)
        Con_PrintfNoUpdate("%s: DS::Lock Sound Buffer Failed\n", user);
}

OutputLock::~OutputLock()
{
    if (locked_)
        os::UnlockLoopingAudio();
}
