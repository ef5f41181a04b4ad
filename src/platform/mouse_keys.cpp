/*
 * Keeps a mask of the buttons last reported as down and sends a key event only where a bit
 * changes, so whole masks and single buttons can be mixed freely.
 */
#include "platform/mouse_keys.h"

#include "ui/keys.h"

#include <cstdlib>

namespace {

constexpr int mouse_buttons = KEY_MOUSE8 - KEY_MOUSE1 + 1;

int mouse_oldbuttonstate;

} // namespace

void IN_SetMouseButtons(int held)
{
    for (int button = 0; button < mouse_buttons; ++button)
        IN_SetMouseButton(button, held & (1 << button));
}

void IN_SetMouseButton(int button, bool down)
{
    const int bit = 1 << button;
    if (down == ((mouse_oldbuttonstate & bit) != 0))
        return;
    mouse_oldbuttonstate ^= bit;
    Key_Event(KEY_MOUSE1 + button, 0, down);
}

void IN_ForgetMouseButtons()
{
    // Sends no releases. A button still held counts as a new press at the next report.
    mouse_oldbuttonstate = 0;
}

void IN_WheelEvent(int notches)
{
    const int key = notches > 0 ? KEY_MWHEELUP : KEY_MWHEELDOWN;
    for (int i = 0; i < std::abs(notches); ++i) {
        Key_Event(key, 0, true);
        Key_Event(key, 0, false);
    }
}
