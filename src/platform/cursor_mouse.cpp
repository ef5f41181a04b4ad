/*
 * Measures mouse motion as the pointer's distance from window_center and puts the pointer back
 * each time. Several accumulations may come before one read, which returns the sum in mouse_accum
 * and clears it. Grabbing and releasing swap the desktop's pointer acceleration for the game's and
 * back.
 */
#include "platform/cursor_mouse.h"

#include "foundation/arguments.h"
#include "platform/video_window.h"

#include <utility>

namespace {

std::optional<os::PointerAcceleration> desktopmouseparms;
os::PointerAcceleration gamemouseparms{.threshold = 0, .numerator = 1, .denominator = 1};
os::Point mouse_accum;

} // namespace

void IN_InitCursorMouse()
{
    // Read only while empty, so that a later start does not take the game's own setting for the
    // desktop's.
    if (!desktopmouseparms)
        desktopmouseparms = os::GetPointerAcceleration();
    if (!desktopmouseparms)
        return;

    const bool keep_all = COM_CheckParm("-noforcemparms");
    if (keep_all || COM_CheckParm("-noforcemspd")) {
        gamemouseparms.numerator = desktopmouseparms->numerator;
        gamemouseparms.denominator = desktopmouseparms->denominator;
    }
    if (keep_all || COM_CheckParm("-noforcemaccel"))
        gamemouseparms.threshold = desktopmouseparms->threshold;
}

void IN_GrabCursorMouse()
{
    if (desktopmouseparms)
        os::SetPointerAcceleration(gamemouseparms);
    os::ConfineCursor(true);
    IN_CenterCursorMouse();
}

void IN_ReleaseCursorMouse()
{
    if (desktopmouseparms)
        os::SetPointerAcceleration(*desktopmouseparms);
    os::ConfineCursor(false);
}

void IN_AccumulateCursorMouse()
{
    const os::Point position = os::CursorPosition();
    if (position == window_center)
        return;
    mouse_accum += position - window_center;
    // With the centre at (320, 240) and the pointer at (330, 236), (10, -4) is added and the
    // pointer shifted by (-10, 4). A relative shift keeps motion that came after the position was
    // read.
    os::ShiftCursor(window_center - position);
}

os::Point IN_ReadCursorMouse()
{
    IN_AccumulateCursorMouse();
    return std::exchange(mouse_accum, {});
}

void IN_CenterCursorMouse()
{
    os::MoveCursor(window_center);
    mouse_accum = {};
}
