#include "platform/mouse.h"

#include "foundation/arguments.h"
#include "os/raw_mouse.h"
#include "platform/buffered_mouse.h"
#include "platform/cursor_mouse.h"
#include "platform/input.h"
#include "platform/mouse_keys.h"
#include "platform/video.h"

#include <utility>

bool in_mouseactive;
bool in_dinput;

namespace {

bool mouse_initialized;
bool mouse_activatetoggle; // the last request was to grab, even if there was no mouse to grab yet
bool in_cursorshown = true;

bool CursorMouseActive()
{
    return in_mouseactive && !in_dinput;
}

void IN_ActivateMouse()
{
    if (!mouse_initialized || in_mouseactive)
        return;
    in_mouseactive = true;
    if (in_dinput)
        IN_AcquireDirectInput(true);
    else
        IN_GrabCursorMouse();
}

void IN_DeactivateMouse()
{
    if (!std::exchange(in_mouseactive, false))
        return;
    if (in_dinput)
        IN_AcquireDirectInput(false);
    else
        IN_ReleaseCursorMouse();

    // The game will not see the buttons come up.
    IN_SetMouseButtons(0);
}

void IN_ShowCursor()
{
    if (!std::exchange(in_cursorshown, true))
        os::ShowCursor(true);
}

void IN_HideCursor()
{
    if (std::exchange(in_cursorshown, false))
        os::ShowCursor(false);
}

} // namespace

void IN_StartupMouse()
{
    if (COM_CheckParm("-nomouse"))
        return;

    // Printing may draw a frame, whose end would grab a mouse that is only half set up.
    IN_DeactivateMouse();
    mouse_initialized = false;

    IN_ShutdownDirectInput();
    in_dinput = m_directinput.value != 0 && IN_InitDirectInput();
    IN_InitCursorMouse();
    mouse_initialized = true;
    if (mouse_activatetoggle)
        IN_ActivateMouse();

    if (in_initialized)
        Cvar_SetValue(m_forcewheel, in_dinput && VID_IsFullscreen());
}

void IN_ShutdownMouse()
{
    IN_DeactivateMouseAndShowCursor();
    IN_ShutdownDirectInput();
    in_dinput = false;
    mouse_initialized = false;
}

void IN_ActivateMouseAndHideCursor()
{
    mouse_activatetoggle = true;
    IN_ActivateMouse();
    IN_HideCursor();
}

void IN_DeactivateMouseAndShowCursor()
{
    mouse_activatetoggle = false;
    IN_DeactivateMouse();
    IN_ShowCursor();
}

void IN_UpdateClipCursor()
{
    if (CursorMouseActive())
        IN_CenterCursorMouse();
}

void IN_MouseEvent(int held)
{
    if (CursorMouseActive())
        IN_SetMouseButtons(held);
}

os::Point IN_ReadMouse()
{
    return in_dinput ? IN_ReadDirectInput() : IN_ReadCursorMouse();
}

void IN_AccumulateMouse()
{
    if (CursorMouseActive())
        IN_AccumulateCursorMouse();
}

void IN_PollDirectInputWheel()
{
    // There is no view to turn, so the motion goes unused.
    if (in_mouseactive && in_dinput)
        IN_ReadDirectInput();
}

void IN_ClearStates()
{
    IN_ForgetMouseButtons();
    IN_UpdateClipCursor();
}

bool IN_DirectInputAcquired()
{
    return in_cursorshown ? in_dinput : os::IsRawMouseAcquired();
}
