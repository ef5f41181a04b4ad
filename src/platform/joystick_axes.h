// What each of the joystick's axes does to the view and to the move.
#pragma once

#include "os/joystick.h"

struct UserCmd;

void IN_InitJoystickAxes();

// Maps the axes as the joyadv variables say. Changing those does nothing until then.
void IN_JoyAdvancedUpdate_f();

void IN_ApplyJoystickAxes(UserCmd& cmd, const int (&positions)[os::JOYSTICK_AXES]);
