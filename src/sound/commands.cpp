/*
 * Lets the user play, stop and list sounds, show the output's settings and change the volume from
 * the console. The handlers parse their arguments and pass the work to the channel, cache and
 * output code; S_AddCommands binds them to their names.
 */
#include "sound/commands.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "sound/channels.h"
#include "sound/output.h"
#include "sound/sfx.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool snd_volume_changed;

namespace {

constexpr float VOLUME_STEP = 0.1f;

// Each sound gets an entity number of its own, so that it replaces no other.
void PlayAtListener(const char* argument, float level, int& next_entity)
{
    char name[256];
    // "misc/menu3" becomes "misc/menu3.wav". A dot anywhere in the argument, even in a directory
    // name, keeps the suffix off.
    COM_FormatString(name, "%s%s", argument, std::strchr(argument, '.') ? "" : ".wav");
    S_StartSound(next_entity++, 0, S_PrecacheSound(name), listener_origin, level, 1);
}

void S_Play_f()
{
    // Static, so that sounds from a later command do not replace those still playing from an
    // earlier one.
    static int next_entity = 345;
    for (int i = 1; i < Cmd_Argc(); i++)
        PlayAtListener(Cmd_Argv(i), 1, next_entity);
}

void S_Playvol_f()
{
    static int next_entity = 543;
    // The command's own name counts as an argument, so complete pairs give an odd count: two
    // sounds with their volumes make 5.
    if (Cmd_Argc() < 3 || Cmd_Argc() % 2 == 0) {
        Con_Printf("Usage: playvol <filename> <volume>\n");
        return;
    }
    for (int i = 1; i < Cmd_Argc(); i += 2)
        PlayAtListener(Cmd_Argv(i), float(std::atof(Cmd_Argv(i + 1))), next_entity);
}

void S_Stopsound_f()
{
    S_StopAllSounds(true);
}

void S_Soundlist_f()
{
    int total = 0;
    for (Sfx& sfx : S_KnownSounds()) {
        // Sounds that are known but not in the cache are left out, and listing them does not load
        // them.
        if (const auto* sound = static_cast<const SfxCache*>(Cache_Check(sfx.cache))) {
            const int size = sound->length * sound->width;
            total += size;
            Con_Printf("%c(%2db) %6i : %s\n", sound->loopstart != NO_LOOP ? 'L' : ' ', sound->width * 8, size,
                       sfx.name);
        }
    }
    Con_Printf("Total resident: %i\n", total);
}

void S_Soundinfo_f()
{
    if (!shm) {
        Con_Printf("sound system not started\n");
        return;
    }
    // The position is asked of the device and never stored, and the device takes any number of samples.
    constexpr int SAMPLEPOS = 0;
    constexpr int SUBMISSION_CHUNK = 1;
    Con_Printf("%5d stereo\n%5d samples\n%5d samplepos\n%5d samplebits\n%5d submission_chunk\n%5d speed\n"
               "0x%x dma buffer\n%5d total_channels\n",
               shm->channels - 1, shm->samples, SAMPLEPOS, shm->samplebits, SUBMISSION_CHUNK, shm->speed,
               unsigned(reinterpret_cast<uintptr_t>(shm->buffer)), total_channels);
}

void ChangeVolume(float change)
{
    // The sample is heard at the new volume although it starts first, because the mixer applies
    // the volume only when it writes its output.
    S_LocalSound("misc/menu3.wav");
    Cvar_SetValue(volume, std::clamp(volume.value + change, 0.0f, 1.0f));
    snd_volume_changed = true;
}

void S_Volumedown_f()
{
    ChangeVolume(-VOLUME_STEP);
}

void S_Volumeup_f()
{
    ChangeVolume(VOLUME_STEP);
}

} // namespace

void S_AddCommands()
{
    Cmd_AddCommand("play", S_Play_f);
    Cmd_AddCommand("playvol", S_Playvol_f);
    Cmd_AddCommand("stopsound", S_Stopsound_f);
    Cmd_AddCommand("soundlist", S_Soundlist_f);
    Cmd_AddCommand("soundinfo", S_Soundinfo_f);
    Cmd_AddCommand("volumedown", S_Volumedown_f);
    Cmd_AddCommand("volumeup", S_Volumeup_f);
}
