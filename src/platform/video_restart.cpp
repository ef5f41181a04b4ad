/*
 * Switches the running game to the mode that the video variables describe. A request is first
 * turned into a mode number, which may fail with a message, and only then is the old window closed
 * and a new one opened. The commands and the fullscreen toggle change the variables where needed
 * and go through the same path. vid_locked holds off these switches while VID_Test_f waits for the
 * player's answer.
 */
#include "platform/video_restart.h"

#include "foundation/console.h"
#include "platform/video.h"
#include "platform/video_modes.h"
#include "platform/video_window.h"
#include "platform/vsync.h"
#include "ui/screen.h"

namespace {

constexpr float TEST_SECONDS = 5;

bool vid_locked; // while vid_test waits for its answer

bool WantsFullscreen()
{
    return vid_fullscreen.value != 0 || vid_depthlocked;
}

// A change of vid_bpp alone does not count, and the refresh rate matters only when fullscreen is
// wanted.
bool WantsAnotherMode()
{
    const VidMode wanted = VID_WantedMode();
    const VidMode& current = VID_Mode(vid_modenum);
    return wanted.width != current.width || wanted.height != current.height ||
           WantsFullscreen() != VID_IsFullscreen() || (WantsFullscreen() && wanted.refresh != current.refresh);
}

std::optional<int> PrepareFullscreenMode(const VidMode& wanted)
{
    const std::optional<int> number = VID_FindFullscreenMode(wanted);
    if (!number)
        Con_Printf("%dx%dx%d %dHz is not a valid fullscreen mode\n", wanted.width, wanted.height, wanted.bpp,
                   wanted.refresh);
    return number;
}

std::optional<int> PrepareWindowedMode(const VidMode& wanted)
{
    if (os::IsDesktopPaletted()) {
        Con_Printf("Can't run windowed on non-RGB desktop\n");
    } else if (wanted.width < MIN_MODE_WIDTH) {
        Con_Printf("Window width can't be less than %d\n", MIN_MODE_WIDTH);
    } else if (wanted.height < MIN_MODE_HEIGHT) {
        Con_Printf("Window height can't be less than %d\n", MIN_MODE_HEIGHT);
    } else {
        // The table entry must have the new size before VID_SetMode opens a window from it. There
        // is no refusal for a large size: a width of 20000 is clamped to 10000.
        VID_ResizeWindowedMode(wanted.width, wanted.height);
        return WINDOWED_MODE;
    }
    return std::nullopt;
}

// A refused mode leaves the running one alone, and the variables as they were set.
void SetWantedMode()
{
    const VidMode wanted = VID_WantedMode();
    const std::optional<int> number = WantsFullscreen() ? PrepareFullscreenMode(wanted) : PrepareWindowedMode(wanted);
    if (!number)
        return;

    // Closing clears vid_contextready, and it is set again only once VID_SetMode is through.
    // Activation events handled in between therefore leave the display mode alone. The swap
    // interval is marked for setting again because the context now has another window.
    VID_CloseWindow();
    VID_SetMode(*number);
    vid_contextready = true;
    VID_VsyncChanged();
    VID_SyncCvars();
}

bool MayToggle(const char* caller)
{
    if (vid_locked)
        Con_Printf("%s: Video mode switching is locked\n", caller);
    return host_initialized && !vid_locked;
}

} // namespace

void VID_Restart()
{
    if (vid_locked)
        return;
    if (WantsAnotherMode()) {
        SetWantedMode();
    } else {
        VID_SyncCvars();
        VID_Consize_f();
    }
}

void VID_ForceRestart_f()
{
    Con_Printf("Forced video restart ...\n");
    // Skips the comparison that VID_Restart makes, so the window is rebuilt even when the mode
    // stays the same.
    if (!vid_locked)
        SetWantedMode();
}

void VID_Test_f()
{
    if (vid_locked || !WantsAnotherMode())
        return;

    // A copy, not a reference: going from an 800x600 window to a 1024x768 one overwrites the same
    // table entry, and the old size would be lost.
    const VidMode previous = VID_Mode(vid_modenum);
    const bool was_fullscreen = VID_IsFullscreen();
    VID_Restart();

    // The lock is taken after the first restart and released before the second, since VID_Restart
    // does nothing while it is held.
    vid_locked = true;
    const bool keep = SCR_ModalMessage("Would you like to keep this\nvideo mode? (y/n)\n", TEST_SECONDS);
    vid_locked = false;

    if (!keep) {
        VID_SetModeCvars(previous, was_fullscreen);
        VID_Restart();
    }
}

void VID_Unlock_f()
{
    vid_locked = false;
    VID_SyncCvars();
}

bool VID_CanToggleFullscreen()
{
    // A toggle that arrives in the middle of a mode change must not start another.
    return host_initialized && vid_contextready && !vid_locked && !vid_depthlocked;
}

void VID_Fullscreen()
{
    if (!MayToggle("VID_Fullscreen"))
        return;
    if (VID_IsFullscreen() || vid_depthlocked) {
        Con_DevPrintf("VID_Fullscreen: Already fullscreen\n");
        return;
    }
    Cvar_Set(vid_fullscreen, "1");
    VID_Restart();
}

void VID_Windowed()
{
    if (!MayToggle("VID_Windowed"))
        return;
    if (!VID_IsFullscreen()) {
        Con_DevPrintf("VID_Windowed: Already windowed\n");
        return;
    }

    // The user never asked for the stand-in's size, and a window of it would cover the desktop.
    if (VID_IsStandInMode())
        VID_SetModeCvars(VID_Mode(WINDOWED_MODE), false);
    Cvar_Set(vid_fullscreen, "0");
    VID_Restart();
}
