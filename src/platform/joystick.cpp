/*
 * Polls one joystick and turns its reading into movement and key events. IN_JoyMove stores the
 * reading in joy_info and hands the axes on; IN_SendJoystickKeys compares the buttons and hat of
 * that same reading with what the keys last showed, so it finds nothing new until IN_JoyMove has
 * run again. Both return at once until IN_StartupJoystick has got through its checks.
 */
#include "platform/joystick.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "os/joystick.h"
#include "platform/input.h"
#include "platform/joystick_axes.h"
#include "ui/keys.h"

#include <utility>

namespace {

constexpr int NAMED_BUTTONS = KEY_JOY4 - KEY_JOY1 + 1;
constexpr os::Hat HAT_DIRECTIONS[] = {os::Hat::UP, os::Hat::RIGHT, os::Hat::DOWN, os::Hat::LEFT}; // from KEY_AUX29 on

bool joy_avail;
bool joy_advancedinit; // the axes were mapped since the joystick was found
int joy_numbuttons;
os::JoystickPosition joy_info; // the last reading

// What the keys show.
uint32_t joy_oldbuttonstate;
os::Hat joy_oldpovstate;

bool OpenFirstJoystick()
{
    const int devices = os::CountJoysticks();
    if (devices == 0) {
        Con_Printf("\njoystick not found -- driver not present\n\n");
        return false;
    }

    int error = 0;
    for (int device = 0; device < devices; ++device) {
        error = os::OpenJoystick(device);
        if (error == 0)
            return true;
    }
    Con_DevPrintf("joystick not found -- no valid joysticks (%x)\n", error);
    return false;
}

// A joystick that is switched off or unplugged lets go of its buttons.
bool IN_ReadJoystick()
{
    const std::optional<os::JoystickPosition> position = joystick.value != 0 ? os::ReadJoystick() : std::nullopt;
    joy_info = position.value_or(os::JoystickPosition{});
    return position.has_value();
}

void SendChange(int key, bool was_down, bool down)
{
    if (down != was_down)
        Key_Event(key, 0, down);
}

} // namespace

void IN_StartupJoystick()
{
    joy_avail = false;
    if (!COM_CheckParm("-joystick"))
        return;
    // Skipped once in_initialized is set. It comes before the search for a device, so the
    // variables exist even if none is found.
    if (!in_initialized)
        IN_InitJoystickAxes();
    if (!OpenFirstJoystick())
        return;

    joy_numbuttons = os::CountJoystickButtons();
    // A negative count is an error code. Zero passes, so a device may have axes alone.
    if (joy_numbuttons < 0) {
        Con_Printf("joystick not found -- invalid joystick capabilities (%x)\n", joy_numbuttons);
        return;
    }
    joy_avail = true;
    joy_advancedinit = false;
    Con_Printf("\njoystick detected\n\n");
}

void IN_ShutdownJoystick()
{
    joy_avail = false;
    os::CloseJoystick();
}

void IN_JoyMove(UserCmd& cmd)
{
    if (!joy_avail)
        return;

    // Not at start-up: the scripts that set the map have not run by then.
    if (!std::exchange(joy_advancedinit, true))
        IN_JoyAdvancedUpdate_f();
    // An axis position of 0 would count as full deflection, so without a reading no axis is
    // applied.
    if (IN_ReadJoystick())
        IN_ApplyJoystickAxes(cmd, joy_info.axes);
}

void IN_SendJoystickKeys()
{
    if (!joy_avail)
        return;

    const uint32_t old_buttons = std::exchange(joy_oldbuttonstate, joy_info.buttons);
    for (int i = 0; i < joy_numbuttons; ++i) {
        // The index is not rebased for the second range: the first button past the named ones
        // sends KEY_AUX1 + NAMED_BUTTONS, not KEY_AUX1.
        const int key = (i < NAMED_BUTTONS ? KEY_JOY1 : KEY_AUX1) + i;
        SendChange(key, old_buttons >> i & 1, joy_info.buttons >> i & 1);
    }

    const os::Hat old_hat = std::exchange(joy_oldpovstate, joy_info.hat);
    int key = KEY_AUX29;
    // At most one direction matches. Going from UP to RIGHT releases KEY_AUX29 and presses the key
    // after it; a hat value outside the list holds none of the four.
    for (const os::Hat direction : HAT_DIRECTIONS)
        SendChange(key++, old_hat == direction, joy_info.hat == direction);
}
