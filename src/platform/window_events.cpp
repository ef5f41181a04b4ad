/*
 * Polls the window system's events and passes each to the Handle overload for its type, which
 * forwards it to the keys, the mouse, the menu or the window code. Activation goes through
 * VID_AppActivate, which also serves when a window is closed. It keeps sound, display mode, system
 * keys and mouse in step with whether the game is active. Two flags, sound_running and
 * vid_suspended, make repeated notices harmless to the sound and the display mode.
 */
#include "platform/window_events.h"

#include "foundation/system.h"
#include "host/commands.h"
#include "os/events.h"
#include "os/message_box.h"
#include "os/signals.h"
#include "os/window.h"
#include "platform/gamma.h"
#include "platform/key_map.h"
#include "platform/mouse.h"
#include "platform/mouse_keys.h"
#include "platform/system_keys.h"
#include "platform/video.h"
#include "platform/video_modes.h"
#include "platform/video_window.h"
#include "sound/sound.h"
#include "sys/main_loop.h"
#include "ui/keys.h"
#include "ui/menu/menu.h"
#include "ui/screen.h"

#include <cmath>
#include <utility>

bool vid_appactive;
bool vid_minimized;

namespace {

bool vid_suspended; // fullscreen, but the desktop has its own mode back for now
bool sound_running; // start-up blocks the sound until the first activation

// Acts only on a change, so blocking and unblocking stay paired when the same activation is
// reported twice.
void RunSound(bool run)
{
    if (std::exchange(sound_running, run) == run)
        return;
    if (run) {
        S_UnblockSound();
    } else {
        S_BlockSound();
        S_ClearBuffer();
    }
}

void SuspendFullscreen()
{
    vid_suspended = true;
    os::LeaveFullscreen();
    os::MinimizeWindow();
}

void ResumeFullscreen()
{
    // The window was minimized on suspension and has to be back before it can fill the screen. Its
    // visible area is new as well, so the resting point of the pointer is worked out again.
    os::RestoreWindow();
    os::EnterFullscreen(VID_Mode(vid_modenum));
    VID_UpdateWindowStatus();
}

// A window with _windowed_mouse 0 leaves the mouse to the desktop either way.
void FollowActivation(bool active, bool minimized)
{
    if (VID_IsFullscreen()) {
        if (active)
            IN_ActivateMouseAndHideCursor();
        else
            IN_DeactivateMouseAndShowCursor();
    } else if (_windowed_mouse.value != 0) {
        if (!active)
            IN_DeactivateMouseAndShowCursor();
        else if (!minimized && key_dest == KEYDEST_GAME)
            IN_ActivateMouseAndHideCursor();
    }
}

void Handle(const os::KeyEvent& event)
{
    const int key = IN_MapKey(event.key);
    const bool modifier = key == KEY_ALT || key == KEY_CTRL || key == KEY_SHIFT;
    // Modifiers carry no character. Going through signed char makes codes above 127 negative: 200
    // arrives as -56.
    Key_Event(key, modifier ? 0 : static_cast<signed char>(event.character), event.down);
}

int ToScreenUnits(int pixels, int screen_size, int window_size)
{
    // Scales from window pixels to the drawn screen: pixel 400 of a window 800 wide is 160 on a
    // screen 320 wide. The product is formed in double, so it cannot overflow an int.
    return static_cast<int>(std::lround(static_cast<double>(pixels) * screen_size / window_size));
}

// The first two buttons count when they come up, the others while they are held.
void ClickInMenu(const os::PointerEvent& event)
{
    // One event yields at most one key, with a released button taking precedence over held ones.
    // The position is stored before the key is sent, so that the menu handles the click with the
    // current coordinates.
    if (event.released == os::BUTTON_LEFT) {
        const VidMode& mode = VID_Mode(vid_modenum);
        menu_mousex = ToScreenUnits(event.position.x, vid.width, mode.width);
        menu_mousey = ToScreenUnits(event.position.y, vid.height, mode.height);
        Key_Event(KEY_MENU_LBUTTON, 0, false);
    } else if (event.released == os::BUTTON_RIGHT) {
        Key_Event(KEY_MENU_RBUTTON, 0, false);
    } else if (event.held & os::BUTTON_MIDDLE) {
        Key_Event(KEY_MENU_MBUTTON, 0, false);
    } else if (event.held & os::BUTTON_EXTRA1) {
        Key_Event(KEY_MENU_XBUTTON1, 0, false);
    } else if (event.held & os::BUTTON_EXTRA2) {
        Key_Event(KEY_MENU_XBUTTON2, 0, false);
    }
}

void Handle(const os::PointerEvent& event)
{
    // The menu gets the buttons only while the mouse is not grabbed; a grabbed mouse reports them
    // to the game.
    if (menu_mousemode != MENU_MOUSE_OFF && !in_mouseactive)
        ClickInMenu(event);
    else
        IN_MouseEvent(event.held);
}

void Handle(const os::WheelEvent& event)
{
    IN_WheelEvent(event.notches);
}

void Handle(const os::ActivationEvent& event)
{
    VID_AppActivate(event.active, event.minimized);
    // A key let go while another window had the keyboard sends no release here, and would
    // otherwise seem held.
    Key_ClearStates();
}

void Handle(const os::PlacementEvent&)
{
    VID_UpdateWindowStatus();
}

void Handle(const os::CloseEvent&)
{
    VID_ReleaseMouse();
    if (cl_confirmquit.value == 0 || os::AskYesOrNo("Confirm Exit", "Are you sure you want to quit?"))
        Sys_Quit();
}

void VID_WndProc(const os::Event& event)
{
    // Overload resolution picks the handler, so a new kind of event needs its own Handle above
    // this function.
    std::visit([](const auto& details) { Handle(details); }, event);
}

} // namespace

void Sys_PumpMessages()
{
    // Here too, so that a signal also ends a modal dialog. As `quit` does, so that the players are told; during
    // start-up the first frame sees to it.
    if (os::QuitRequested() && host_initialized)
        Host_Quit();

    while (const std::optional<os::Event> event = os::PollEvent()) {
        scr_skipupdate = false;
        VID_WndProc(*event);
    }
}

void Sys_WaitForInput(int milliseconds)
{
    os::WaitForEvent(milliseconds);
}

void VID_AppActivate(bool active, bool minimized)
{
    vid_appactive = active;
    vid_minimized = minimized;
    RunSound(active);

    // During a mode change vid_contextready is false, and the display mode is then neither given
    // back nor taken.
    const bool settled_fullscreen = VID_IsFullscreen() && vid_contextready;
    if (active) {
        // Losing focus in fullscreen sets the flag once, and a second loss does not suspend again.
        // The next activation clears it and resumes, while an activation without a suspension only
        // restores a minimized window.
        if (std::exchange(vid_suspended, false) && settled_fullscreen)
            ResumeFullscreen();
        else if (minimized)
            os::RestoreWindow();
        IN_DisableSystemKeys();
    } else {
        IN_RestoreSystemKeys();
        if (settled_fullscreen && !vid_suspended)
            SuspendFullscreen();
    }
    // Comes after the display mode and window are back, so the mouse is grabbed with an up-to-date
    // window centre.
    FollowActivation(active, minimized);
    VID_Gamma_Update();
}
