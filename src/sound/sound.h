// The sound system's front: known sounds, and starting and stopping them. Without an output it is all harmless.
#pragma once

#include "foundation/cvar.h"
#include "foundation/math.h"
#include "foundation/memory.h"
#include "foundation/path.h"

struct Sfx {
    char name[MAX_GAMEPATH]; // under "sound/"
    CacheUser cache;
};

extern Cvar volume;
extern Cvar ambient_level;
extern bool snd_volume_changed; // by `volumeup` or `volumedown`; the view shows its bar and clears this

void S_Init();
void S_Shutdown();

// Null while no output runs. `*loaded` is cleared when the sound should have been loaded now and could not be.
Sfx* S_PrecacheSound(const char* name, bool* loaded = nullptr);
void S_TouchSound(const char* name);
bool S_TryLoadSound(Sfx& sfx);

// Entity channel 0 never replaces a sound, and -1 replaces any of the entity's. `level` is 0..1.
void S_StartSound(int entnum, int entchannel, Sfx* sfx, const Vector3& origin, float level, float attenuation);
// A looping sound of the map. `level` is 0..255 and `attenuation` in 64ths, as they come in the signon.
void S_StaticSound(Sfx* sfx, const Vector3& origin, float level, float attenuation);
void S_LocalSound(const char* name);
void S_StopSound(int entnum, int entchannel);
void S_StopAllSounds(bool clear);

// Once a frame, with the listener's place and the direction of the right ear.
void S_Update(const Vector3& origin, const Vector3& right);
// In the middle of a long frame, so that the output does not run dry.
void S_ExtraUpdate();

// While the window is inactive or changing. Blocks nest, and only the block queue heeds them.
void S_BlockSound();
void S_UnblockSound();
void S_ClearBuffer();
