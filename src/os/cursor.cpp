// X11 is asked directly, since SDL knows only where the pointer was when events were last pumped. Other window
// systems let no program move the pointer: there it is locked, and its position is the sum of its motion.
#include "os/cursor.h"

#include "os/native_window.h"

#include <SDL.h>

namespace os {
namespace {

bool locked = false;
Point assumed_position{};

// Without a window to be relative to, the pointer moves from where it is.
void WarpPointer(Window origin, Point offset)
{
    if (Display* display = X11Window().display) {
        XWarpPointer(display, None, origin, 0, 0, 0, 0, offset.x, offset.y);
        XFlush(display);
    }
}

} // namespace

void ShowCursor(bool show)
{
    if (NativeWindow())
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void ConfineCursor(bool confine)
{
    SDL_Window* window = NativeWindow();
    if (!window)
        return;

    const SDL_bool on = confine ? SDL_TRUE : SDL_FALSE;
    if (X11Window().display) {
        SDL_SetWindowMouseGrab(window, on);
    } else {
        SDL_SetRelativeMouseMode(on);
        locked = confine;
    }
}

Point CursorPosition()
{
    const X11Handles x11 = X11Window();
    Window root = 0;
    Window child = 0;
    Point on_desktop{};
    Point position{};
    unsigned buttons = 0;
    if (x11.display && XQueryPointer(x11.display, x11.window, &root, &child, &on_desktop.x, &on_desktop.y, &position.x,
                                     &position.y, &buttons))
        return position;
    return assumed_position;
}

void MoveCursor(Point position)
{
    assumed_position = position;
    WarpPointer(X11Window().window, position);
}

void ShiftCursor(Point distance)
{
    assumed_position += distance;
    WarpPointer(None, distance);
}

std::optional<PointerAcceleration> GetPointerAcceleration()
{
    Display* display = X11Window().display;
    if (!display)
        return std::nullopt;

    PointerAcceleration acceleration{};
    XGetPointerControl(display, &acceleration.numerator, &acceleration.denominator, &acceleration.threshold);
    if (acceleration.denominator <= 0)
        return std::nullopt;
    return acceleration;
}

void SetPointerAcceleration(const PointerAcceleration& acceleration)
{
    if (Display* display = X11Window().display) {
        XChangePointerControl(display, True, True, acceleration.numerator, acceleration.denominator,
                              acceleration.threshold);
        XFlush(display);
    }
}

void TrackCursorMotion(Point motion)
{
    if (locked)
        assumed_position += motion;
}

} // namespace os
