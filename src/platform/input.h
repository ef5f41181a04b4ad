// Input start-up, and what the mouse and the joystick add to a frame.
#pragma once

#include "foundation/cvar.h"

struct UserCmd;

extern Cvar m_directinput, cl_keypad, in_keymap, joystick;
extern Cvar m_forcewheel; // only shows that the buffered mouse runs in fullscreen

extern bool in_initialized;
extern bool in_dinput_forced; // the command line asked for the buffered mouse, so m_directinput stays on

void IN_Init();
void IN_Shutdown();

// Turns the view and adds to the move, while the window is active.
void IN_Move(UserCmd& cmd);

// Once a frame: the joystick's buttons and hat become key events.
void IN_SendJoystickKeys();

// Collects the cursor's motion during a long frame, before it reaches the window's edge.
void IN_AccumulateMouse();

// Lets the buffered mouse's wheel scroll the console while no moves are being built.
void IN_PollDirectInputWheel();

// Forgets pending motion and held buttons.
void IN_ClearStates();

bool IN_DirectInputAcquired();
