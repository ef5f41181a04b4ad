// The sound system's start-up, and its frame: follow the listener, then mix ahead of the device.

#include "sound/sound.h"

#include "capture/capture.h"
#include "foundation/arguments.h"
#include "foundation/console.h"
#include "host/host.h"
#include "platform/input.h"
#include "sound/ambient.h"
#include "sound/channels.h"
#include "sound/commands.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/sfx.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int SMALL_HEAP = 8 << 20;
constexpr int CLOCK_RESTART = 0x40000000; // long before the 32-bit sample times overflow

Cvar snd_noextraupdate{"snd_noextraupdate", "0"};
Cvar snd_show{"snd_show", "0"};
Cvar snd_mixahead{.name = "_snd_mixahead", .string = "0.1", .archive = true};

int BufferFrames()
{
    return shm->samples / shm->channels;
}

// The device tells only where it is in the buffer; the laps are counted here.
void ReadDeviceClock()
{
    static int laps;
    static int last_position;

    const int position = SNDDMA_GetDMAPos();
    if (position < std::exchange(last_position, position)) {
        laps++;
        if (paintedtime > CLOCK_RESTART) {
            laps = 0;
            paintedtime = BufferFrames();
            S_StopAllSounds(true);
        }
    }
    soundtime = laps * BufferFrames() + position / shm->channels;
}

// Moves the mixer in time without disturbing the sounds that are playing.
void ShiftMixerTo(int time)
{
    for (Channel& channel : S_ChannelsInUse())
        channel.end = channel.sfx ? std::max(channel.end, paintedtime) - paintedtime + time : 0;
    paintedtime = time;
}

int FramesAhead()
{
    return std::clamp(FloatToInt(snd_mixahead.value * float(shm->speed)), 0, BufferFrames());
}

void S_GetSoundtime()
{
    // A capture runs on a clock of its own, which goes on from where the mixer is: the movie gets exactly the sound
    // that its pictures are due, even when nothing had been mixed ahead as it began.
    if (Capture_IsActive())
        soundtime = paintedtime - FramesAhead();
    static bool on_capture_clock;
    const bool was_on_capture_clock = std::exchange(on_capture_clock, Capture_GetSoundtime());
    if (on_capture_clock)
        return;

    ReadDeviceClock();
    if (was_on_capture_clock)
        ShiftMixerTo(soundtime);
    paintedtime = std::max(paintedtime, soundtime);
}

bool Mixing()
{
    return shm && snd_blocked == 0;
}

void S_MixAhead()
{
    if (Mixing())
        S_GetSoundtime();
    if (!Mixing())
        return;
    S_PaintChannels(soundtime + FramesAhead());
    SNDDMA_Submit();
}

} // namespace

void S_Init()
{
    if (COM_CheckParm("-nosound"))
        return;
    Con_Printf("\nSound Initialization\n");

    S_AddCommands();
    for (Cvar* variable : {&nosound, &volume, &precache, &loadas8bit})
        Cvar_RegisterVariable(*variable);
    S_RegisterAmbientVariables();
    for (Cvar* variable : {&snd_noextraupdate, &snd_show, &snd_mixahead})
        Cvar_RegisterVariable(*variable);
    if (host_parms.memsize < SMALL_HEAP) {
        Cvar_Set(loadas8bit, "1");
        Con_Printf("loading all sounds as 8bit\n");
    }

    S_Startup();
    S_InitSfx();
    if (shm)
        Con_Printf("Sound sampling rate: %i Hz\n", shm->speed);
    S_PrecacheAmbientSounds();
    S_StopAllSounds(true);
}

void S_Update(const Vector3& origin, const Vector3& right)
{
    if (!Mixing())
        return;
    listener_origin = origin;
    listener_right = right;
    S_UpdateAmbientSounds();
    S_SpatializeChannels();

    if (snd_show.value != 0)
        Con_Printf("----(%i)----\n", int(std::ranges::count_if(S_ChannelsInUse(), &Channel::Audible)));
    S_MixAhead();
}

void S_ExtraUpdate()
{
    if (Capture_IsActive())
        return;
    IN_AccumulateMouse();
    if (snd_noextraupdate.value == 0)
        S_MixAhead();
}
