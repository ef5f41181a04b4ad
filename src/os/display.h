// The connection to the window system, and the modes of its main display.
#pragma once

#include <optional>
#include <vector>

namespace os {

struct DisplayMode {
    int width, height;
    int bpp; // bytes per pixel times 8
    int refresh;

    bool operator==(const DisplayMode&) const = default;
};

struct Rect {
    int x, y, width, height;
};

// A display that shows nothing is accepted only when the environment variable SDL_VIDEODRIVER asks for it.
bool OpenDisplay();
void CloseDisplay();

bool IsDisplayOpen();
// Open, and there for a user to see.
bool HasRealDisplay();

// Why the last call on the display, the window or the GL context failed.
const char* DisplayError();

std::optional<DisplayMode> DesktopMode();
bool IsDesktopPaletted();
// The desktop less its panels.
std::optional<Rect> WorkArea();

// Largest first.
std::vector<DisplayMode> ListDisplayModes();

// Lets the window cover the display in one of the listed modes, and gives the desktop its own mode back.
bool EnterFullscreen(const DisplayMode& mode);
void LeaveFullscreen();

} // namespace os
