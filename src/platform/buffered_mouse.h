// The mouse read as a device, which the user knows as DirectInput; with -m_smooth, by a thread of its own.
#pragma once

#include "os/cursor.h"

// Reports the outcome on the console.
bool IN_InitDirectInput();
void IN_ShutdownDirectInput();

void IN_AcquireDirectInput(bool acquire);

// All motion since the last reading. Buttons and wheel notches become key events on the way.
os::Point IN_ReadDirectInput();
