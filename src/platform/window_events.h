// What the window system tells the game: keys, the mouse, activation and the request to close.
#pragma once

// Handles every pending event. Does nothing without a window.
void Sys_PumpMessages();

// Returns when an event is pending, or after the given time.
void Sys_WaitForInput(int milliseconds);

// Takes or gives back what the game shares with the desktop: sound, gamma, display mode, mouse and shortcut keys.
void VID_AppActivate(bool active, bool minimized);
