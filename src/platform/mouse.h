// Who has the mouse, the game or the desktop, and in which of its two ways the game reads it.
#pragma once

#include "os/cursor.h"

extern bool in_mouseactive; // the game has the mouse
extern bool in_dinput;      // the buffered mouse is in use, rather than the cursor

// Picks the way of reading from m_directinput, and keeps the grab as it was. Also for every new window.
void IN_StartupMouse();
void IN_ShutdownMouse();

// Both may be called every frame.
void IN_ActivateMouseAndHideCursor();
void IN_DeactivateMouseAndShowCursor();

// After window_center changed.
void IN_UpdateClipCursor();

// The buttons that the window's events show as held, a bit for each.
void IN_MouseEvent(int held);

// All motion since the last reading. Only while in_mouseactive.
os::Point IN_ReadMouse();
