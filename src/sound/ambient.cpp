/*
 * Fades the water and wind sounds toward the levels that the map gives for the listener's leaf.
 * S_UpdateAmbientSounds writes directly into the first channels of the shared table, which
 * S_SpatializeChannels skips, so the volumes set here reach the mixer as they are.
 */
#include "sound/ambient.h"

#include "client/client.h"
#include "host/host.h"
#include "models/model.h"
#include "sound/channels.h"

#include <algorithm>

Cvar ambient_level{.name = "ambient_level", .string = "0.3", .archive = true};

namespace {

static_assert(NUM_AMBIENTS == FIRST_DYNAMIC_CHANNEL);

constexpr int QUIETEST_AMBIENT = 8;
constexpr int LOUDEST_AMBIENT = 32767;

Cvar ambient_fade{"ambient_fade", "100"};
Sfx* ambient_sounds[NUM_AMBIENTS];

// The whole volume steps of this frame. At high frame rates there is less than one, so the fraction is carried over.
int TakeFadeStep()
{
    // With ambient_fade at 100 and frames of 0.004 seconds, each call adds 0.4: the third reaches
    // 1.2, returns 1 and carries 0.2.
    static double carried;
    const double step = std::min(std::max(0.0, carried + ambient_fade.value * host_frametime), 1.0 * LOUDEST_AMBIENT);
    carried = step - int(step);
    return int(step);
}

} // namespace

void S_RegisterAmbientVariables()
{
    Cvar_RegisterVariable(ambient_level);
    Cvar_RegisterVariable(ambient_fade);
}

void S_PrecacheAmbientSounds()
{
    ambient_sounds[0] = S_PrecacheSound("ambience/water1.wav");
    ambient_sounds[1] = S_PrecacheSound("ambience/wind2.wav");
}

void S_UpdateAmbientSounds()
{
    if (!cl.worldmodel)
        return;
    const Leaf& leaf = Mod_PointInLeaf(listener_origin, cl.worldmodel);
    const int step = TakeFadeStep();

    for (int i = 0; i < NUM_AMBIENTS; i++) {
        Channel& channel = channels[i];
        if (ambient_level.value == 0) {
            channel.sfx = nullptr;
            continue;
        }
        int target = std::min(FloatToInt(ambient_level.value * float(leaf.ambient_sound_level[i])), LOUDEST_AMBIENT);
        if (target < QUIETEST_AMBIENT)
            target = 0;

        // Only the first two entries are ever filled. The other channels get a null sound and stay
        // inaudible, whatever volume they fade to.
        channel.sfx = ambient_sounds[i];
        channel.master_vol += std::clamp(target - channel.master_vol, -step, step);
        channel.leftvol = channel.rightvol = channel.master_vol;
    }
}
