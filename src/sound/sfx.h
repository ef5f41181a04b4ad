// The table of known sounds, and their samples in the cache, converted once to the output's rate.
#pragma once

#include "sound/sound.h"
#include "sound/wav.h"

#include <span>

extern Cvar nosound;
extern Cvar precache;
extern Cvar loadas8bit;

// Followed by its signed mono samples.
struct SfxCache {
    int length;    // in samples
    int loopstart; // below `length`, or NO_LOOP
    int speed;
    int width; // bytes a sample

    template <typename Sample>
    Sample* Samples()
    {
        return reinterpret_cast<Sample*>(this + 1);
    }
};

void S_InitSfx();
std::span<Sfx> S_KnownSounds();

// Finds the record or adds one; a name keeps its record for the whole run.
Sfx& S_FindName(const char* name);

// Loads the sound unless it is cached. Null, with a message, when that fails. Valid until the next allocation.
// The message does not redraw the screen: a redraw mixes sound, and the mixer is among the callers.
SfxCache* S_LoadSound(Sfx& sfx);
