// The program's one window. While there is none, every call but OpenWindow does nothing.
#pragma once

#include "os/display.h"

namespace os {

// Shows a window of fixed size that GL can draw into. The area is the drawable part, in desktop coordinates.
bool OpenWindow(const char* title, const Rect& area, bool framed);
void CloseWindow();

void SetWindowTitle(const char* title);
void RaiseWindow();
void MinimizeWindow();
void RestoreWindow();

// The part of the window that lies on its display, in the window's coordinates.
Rect VisibleWindowArea();

} // namespace os
