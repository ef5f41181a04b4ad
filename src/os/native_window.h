// The window system's own handles, for the files of this folder only.
#pragma once

#include <X11/Xlib.h>

struct SDL_Window;

namespace os {

// Null while there is no window.
SDL_Window* NativeWindow();

// Null and 0 while there is no window, and on other window systems.
struct X11Handles {
    Display* display = nullptr;
    Window window = 0;
};
X11Handles X11Window();

} // namespace os
