/*
 * Switches the display between the game's gamma ramp and the desktop's. VID_Gamma_Init saves the
 * desktop's ramp, VID_Gamma_SetRamp remembers the game's, and VID_Gamma_Update decides which one
 * is due. No ramp is set unless the saving succeeded.
 */
#include "platform/gamma.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "os/gamma.h"
#include "platform/video.h"

#include <utility>

bool vid_hwgamma_allowed = true;
bool vid_hwgamma;
Cvar vid_hwgammacontrol{"vid_hwgammacontrol", "2"};

namespace {

// Any other value of vid_hwgammacontrol but 0 means fullscreen only.
constexpr float HWGAMMA_ALSO_WINDOWED = 2;

bool vid_hwgamma_available;
bool vid_gamma_applied;
// Points at the caller's own array, which must therefore stay alive.
const GammaRamp* vid_gammaramp;

void ApplyGameRamp()
{
    // vid_hwgamma can come on before there is a ramp. vid_gamma_applied then stays false, and each
    // update tries again.
    if (!vid_gammaramp)
        return;
    os::SetGammaRamp(*vid_gammaramp);
    vid_gamma_applied = true;
}

void VID_Gamma_RestoreIfApplied()
{
    // Clears the flag as it reads it, so one restore follows each takeover.
    if (std::exchange(vid_gamma_applied, false))
        os::RestoreDesktopGamma();
}

} // namespace

void VID_Gamma_Init()
{
    vid_hwgamma_allowed = !COM_CheckParm("-gamma");
    if (!vid_hwgamma_allowed)
        return;
    if (COM_CheckParm("-nohwgamma")) {
        Con_Warning("Hardware gamma disabled at command line\n");
        return;
    }

    vid_hwgamma_available = os::SaveDesktopGamma();
    if (vid_hwgamma_available)
        Con_Success("Hardware gamma enabled\n");
    else
        Con_Warning("Hardware gamma not available (GetDeviceGammaRamp failed)\n");
}

void VID_Gamma_SetRamp(const GammaRamp& ramp)
{
    vid_gammaramp = &ramp;
    // Sets the ramp even if one is already applied, since its contents may be new.
    if (vid_hwgamma)
        ApplyGameRamp();
}

void VID_Gamma_Update()
{
    const float control = vid_hwgammacontrol.value;
    vid_hwgamma = vid_hwgamma_available && control != 0 && vid_appactive && !vid_minimized &&
                  (VID_IsFullscreen() || control == HWGAMMA_ALSO_WINDOWED);

    if (!vid_hwgamma)
        VID_Gamma_RestoreIfApplied();
    else if (!vid_gamma_applied)
        ApplyGameRamp();
}
