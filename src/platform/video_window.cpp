/*
 * Creates the window for a mode, and on a switch moves the existing GL context onto it. For a
 * switch, VID_CloseWindow comes first: it detaches the context and returns the display to the
 * desktop before the window goes, then VID_SetMode opens the next one and attaches the context.
 * Sound and screen updates are held off while the new window is being set up. Failing to open the
 * window, enter fullscreen or attach the context is fatal.
 */
#include "platform/video_window.h"

#include "foundation/text.h"
#include "os/clock.h"
#include "os/gl_context.h"
#include "os/window.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "platform/video_modes.h"
#include "platform/window_events.h"
#include "sound/sound.h"
#include "sys/version.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <algorithm>
#include <utility>

os::Point window_center;

namespace {

// How long the window manager gets to place the window and hand it the keyboard.
constexpr int SETTLE_MILLISECONDS = 100;

os::Rect CenterWindow(const VidMode& mode)
{
    const std::optional<os::Rect> work = os::WorkArea();
    if (!work)
        Sys_Error("CenterWindow: SystemParametersInfo failed\n");
    // A window larger than the work area keeps its top left corner reachable: 1080 lines in a work
    // area of 1040 starting at 0 would give -20, which becomes 0.
    return {std::max(work->x + (work->width - mode.width) / 2, 0),
            std::max(work->y + (work->height - mode.height) / 2, 0), mode.width, mode.height};
}

void OpenWindow(const VidMode& mode, bool framed)
{
    if (!os::OpenWindow(COM_FormatTemp("%s %s %s", ENGINE_NAME, "GL", ENGINE_VERSION), CenterWindow(mode), framed))
        Sys_Error("Couldn't create DIB window");
}

void VID_SetWindowedMode(const VidMode& mode)
{
    // A window of exactly the desktop's size gets no frame; a difference in either dimension gives
    // it one.
    OpenWindow(mode, mode.width != vid_desktop.width || mode.height != vid_desktop.height);
    vid_modestate = MODE_WINDOWED;
}

void VID_SetFullDIBMode(const VidMode& mode)
{
    OpenWindow(mode, false);
    if (!os::EnterFullscreen(mode))
        Sys_Error("Couldn't set fullscreen DIB mode");
    vid_modestate = MODE_FULLSCREEN;
}

void ReattachContext()
{
    if (const int error = os::AttachContext())
        Sys_Error("VID_Restart: wglMakeCurrent failed with error %d: %s", error, os::DisplayError());
}

} // namespace

void VID_SetMode(int number)
{
    // The old value is put back at the end, since a caller may already have had drawing disabled.
    const bool was_disabled = std::exchange(scr_disabled_for_loading, true);
    S_BlockSound();
    S_ClearBuffer();

    vid_modenum = number;
    if (number != WINDOWED_MODE) {
        VID_SetFullDIBMode(VID_Mode(number));
        IN_ActivateMouseAndHideCursor();
    } else if (_windowed_mouse.value == 0 || key_dest != KEYDEST_GAME) {
        IN_DeactivateMouseAndShowCursor();
        VID_SetWindowedMode(VID_Mode(number));
    } else {
        VID_SetWindowedMode(VID_Mode(number));
        IN_ActivateMouseAndHideCursor();
    }

    // At once, since anything that prints may also draw.
    if (vid_initialized)
        ReattachContext();
    vid.numpages = 2;
    VID_Consize_f();
    VID_UpdateWindowStatus();

    S_UnblockSound();
    scr_disabled_for_loading = was_disabled;

    os::RaiseWindow();
    // The events that follow from opening the window need time to arrive. They are handled before
    // the key states are cleared, so presses among them do not linger.
    os::Sleep(SETTLE_MILLISECONDS);
    Sys_PumpMessages();
    Key_ClearStates();
    IN_StartupMouse();
}

void VID_CloseWindow()
{
    // Must come before the deactivation below, which would otherwise take this for a settled
    // fullscreen window and minimize it.
    vid_contextready = false;
    VID_AppActivate(false, false);
    Key_ClearStates();
    os::DetachContext();
    os::LeaveFullscreen();
    os::CloseWindow();
}

void VID_UpdateWindowStatus()
{
    const os::Rect visible = os::VisibleWindowArea();
    // A visible area that starts at x 100 and is 700 wide has its middle at 450.
    window_center = {visible.x + visible.width / 2, visible.y + visible.height / 2};
    IN_UpdateClipCursor();
}

void VID_SetCaption(const char* caption)
{
    os::SetWindowTitle(caption);
}
