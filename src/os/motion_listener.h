// The mouse's motion at the moment that it happens, for the files of this folder only. The window's events tell of it
// only when they are pumped, and not when it happened.
#pragma once

#include "os/cursor.h"

namespace os {

// Calls `report` on a thread of its own, wherever the pointer is. Needs the window; only X11 offers it.
void StartMotionListener(void (*report)(Point motion));

// Returns once the thread has ended.
void StopMotionListener();

bool IsMotionListenerRunning();

} // namespace os
