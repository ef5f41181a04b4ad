/*
 * Keeps the table of known sounds and turns WAV files into samples at the output's rate.
 * S_FindName gives each name one lasting entry, while the samples live in the cache and may be
 * dropped at any time. Callers therefore hold an Sfx and ask S_LoadSound for the samples whenever
 * they need them; it reads and converts the file again if they are gone. S_InitSfx has to run
 * before any name is looked up.
 */
#include "sound/sfx.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "sound/output.h"

#include <algorithm>
#include <cstring>

Cvar nosound{"nosound", "0"};
Cvar precache{"precache", "1"};
Cvar loadas8bit{"loadas8bit", "0"};

namespace {

constexpr int MAX_SFX = 512;

// Allocated once at full size and never moved, so pointers to its entries stay valid.
std::span<Sfx> known_sfx;
size_t num_sfx;

// Brings both widths to the 16-bit scale. 8-bit samples are unsigned: 128 gives 0, 255 gives 32512
// and 0 gives -32768. 16-bit samples are stored low byte first.
int SourceSample(const uint8_t* data, int width, int64_t index)
{
    if (width == 1)
        return (data[index] - 128) * 256;
    return int16_t(data[2 * index] | data[2 * index + 1] << 8);
}

// Takes the nearest earlier sample, stepping through the source in 24.8 fixed point.
void S_ResampleSfx(SfxCache& sound, const WavInfo& info, const uint8_t* data)
{
    // From 22050 to 11025 frames a second the step is 512, so output sample 3 reads source sample
    // 3 * 512 >> 8, or 6.
    const int64_t fracstep = int64_t(info.rate) * 256 / sound.speed;
    for (int i = 0; i < sound.length; i++) {
        const int sample = SourceSample(data, info.width, i * fracstep >> 8);
        if (sound.width == 2)
            sound.Samples<int16_t>()[i] = int16_t(sample);
        else
            sound.Samples<int8_t>()[i] = int8_t(sample >> 8);
    }
}

SfxCache* CacheConverted(Sfx& sfx, const WavInfo& info, const uint8_t* data)
{
    // The product is taken in 64 bits, since a long sound times the output rate can exceed an int.
    const auto converted = [&](int samples) { return int64_t(samples) * shm->speed / info.rate; };
    const int64_t length = converted(info.samples);
    const int width = loadas8bit.value != 0 ? 1 : info.width;

    constexpr int HEADERS = 256;
    if (length * width > Hunk_FreeBytes() - HEADERS) {
        Con_PrintfNoUpdate("Sound %s is too large\n", sfx.name);
        return nullptr;
    }

    // Conversion can shrink a loop to nothing, which the mixer would never leave.
    const bool loops = info.loopstart != NO_LOOP && length > 0;
    // A loop start at the very end could round up to the length. Halving 1001 samples that loop at
    // 1000 gives 500 for both, so the loop starts at 499 and keeps one sample.
    const int loopstart = loops ? int(std::min(converted(info.loopstart), length - 1)) : NO_LOOP;

    auto* sound = static_cast<SfxCache*>(Cache_Alloc(sfx.cache, int64_t(sizeof(SfxCache)) + length * width, sfx.name));
    *sound = {.length = int(length), .loopstart = loopstart, .speed = shm->speed, .width = width};
    S_ResampleSfx(*sound, info, data);
    return sound;
}

} // namespace

void S_InitSfx()
{
    known_sfx = Hunk_AllocArray<Sfx>(MAX_SFX, "sfx_t");
}

std::span<Sfx> S_KnownSounds()
{
    return known_sfx.first(num_sfx);
}

Sfx& S_FindName(const char* name)
{
    if (!name)
        Sys_Error("S_FindName: NULL\n");
    // A name that just fills the field is refused too, since the terminating zero needs a place.
    if (std::strlen(name) >= sizeof Sfx::name)
        Sys_Error("Sound name too long: %s", name);

    for (Sfx& sfx : S_KnownSounds()) {
        if (std::strcmp(sfx.name, name) == 0)
            return sfx;
    }
    if (num_sfx == known_sfx.size())
        Sys_Error("S_FindName: out of sfx_t");
    COM_CopyString(known_sfx[num_sfx].name, name);
    return known_sfx[num_sfx++];
}

SfxCache* S_LoadSound(Sfx& sfx)
{
    // The cache is asked first, so a resident sound is returned even while no output runs. Loading
    // needs shm for the rate to convert to.
    if (void* cached = Cache_Check(sfx.cache))
        return static_cast<SfxCache*>(cached);
    if (!shm)
        return nullptr;

    char path[256];
    COM_FormatString(path, "sound/%s", sfx.name);
    uint8_t small_file[1024];
    const uint8_t* file = COM_LoadStackFile(path, small_file);
    if (!file) {
        if (!com_nosoundwarn || developer.value != 0)
            Con_PrintfNoUpdate("Couldn't load %s\n", path);
        return nullptr;
    }

    // com_filesize is global and describes the last file loaded, so no other load may come
    // between.
    const WavInfo info = S_GetWavInfo(sfx.name, {file, size_t(com_filesize)});
    if (info.damaged)
        return nullptr;
    if (info.channels != 1) {
        Con_PrintfNoUpdate("%s is a stereo sample\n", sfx.name);
        return nullptr;
    }
    return CacheConverted(sfx, info, file + info.dataofs);
}

Sfx* S_PrecacheSound(const char* name, bool* loaded)
{
    if (!shm || nosound.value != 0)
        return nullptr;
    Sfx& sfx = S_FindName(name);
    // A sound that fails to load still gets its entry. loaded is only ever set to false, so a
    // caller can set it to true once and pass it along for many sounds.
    if (precache.value != 0 && !S_LoadSound(sfx) && loaded)
        *loaded = false;
    return &sfx;
}

void S_TouchSound(const char* name)
{
    // Reads no file, though a name not seen before takes a place in the table.
    if (shm)
        Cache_Check(S_FindName(name).cache);
}

bool S_TryLoadSound(Sfx& sfx)
{
    return S_LoadSound(sfx) != nullptr;
}
