/*
 * Draws the position text and the volume bar over the view, both straight from current state in
 * each call.
 */
#include "client/indicators.h"

#include "client/client.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/host.h"
#include "models/draw.h"
#include "platform/video.h"
#include "sound/sound.h"

#include <utility>

void V_DrawPosition()
{
    if (developer.value < 2)
        return;
    const Vector3& origin = CL_ViewEntity().origin;
    Draw_String(
        16, 16,
        COM_FormatTemp("Position xyz = %i %i %i", FloatToInt(origin.x), FloatToInt(origin.y), FloatToInt(origin.z)));
}

void V_DrawVolumeBar()
{
    constexpr double SHOWN_FOR = 2;
    constexpr int STEPS = 10;
    constexpr int FILLED_GLYPH = 139;
    constexpr int EMPTY_GLYPH = 11;

    static double shown_until;
    // Taking the flag clears it, so one change starts one period of display, and a further change
    // restarts it.
    if (std::exchange(snd_volume_changed, false))
        shown_until = realtime + SHOWN_FOR;
    if (realtime >= shown_until)
        return;

    const int x = vid.width - (STEPS + 1) * CHARACTER_SIZE;
    for (int step = 0; step < STEPS; step++) {
        // The 0.05 rounds to the nearest step: a volume of 0.72 gives 0.77, which fills seven of
        // the ten.
        const bool filled = volume.value + 0.05 >= 0.1 * (step + 1);
        Draw_Character(x + step * CHARACTER_SIZE, CHARACTER_SIZE, filled ? FILLED_GLYPH : EMPTY_GLYPH);
    }
    Draw_String(x, 2 * CHARACTER_SIZE, "volume");
}
