// The joystick: found at start-up with -joystick, and heeded while the variable `joystick` is on.
#pragma once

struct UserCmd;

void IN_StartupJoystick();
void IN_ShutdownJoystick();

// Reads the device and applies its axes. IN_SendJoystickKeys acts on the buttons of this reading.
void IN_JoyMove(UserCmd& cmd);
