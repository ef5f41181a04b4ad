// The game's window: every mode gets a new one.
#pragma once

#include "os/cursor.h"

// Where the grabbed pointer rests: the middle of what can be seen of the window, in the window's coordinates.
extern os::Point window_center;

// Opens the window for a mode of the list. An existing GL context moves onto it.
void VID_SetMode(int number);

// Gives the desktop back all that the window took, and destroys it. The GL context stays.
void VID_CloseWindow();

// After the window was moved or sized.
void VID_UpdateWindowStatus();
