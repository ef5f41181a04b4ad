/*
 * Opens SDL's video subsystem and translates between SDL's display modes and the plainer
 * DisplayMode, for the main display alone. OpenDisplay has to succeed before the modes can be
 * queried, and a query that SDL fails returns an empty or false result. EnterFullscreen goes the
 * other way: it converts the native modes again and compares, since the conversion drops the pixel
 * format that SDL needs.
 */
#include "os/display.h"

#include "os/native_window.h"

#include <SDL.h>

#include <string_view>

namespace os {
namespace {

constexpr int MAIN_DISPLAY = 0;
constexpr int ASSUMED_REFRESH = 60;

// Needs an open display: before that SDL names no driver, and a string_view cannot be built from
// null.
bool IsHeadlessDriver()
{
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

DisplayMode FromNative(const SDL_DisplayMode& mode)
{
    // Counts storage, not significant colour bits: a 24-bit colour format kept in 4 bytes gives
    // 32.
    const int bpp = SDL_BYTESPERPIXEL(mode.format) * 8;
    return {mode.w, mode.h, bpp, mode.refresh_rate > 0 ? mode.refresh_rate : ASSUMED_REFRESH};
}

std::vector<SDL_DisplayMode> NativeModes()
{
    std::vector<SDL_DisplayMode> modes;
    // The count is negative on failure, which leaves the list empty.
    for (int i = 0; i < SDL_GetNumDisplayModes(MAIN_DISPLAY); ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(MAIN_DISPLAY, i, &mode) == 0)
            modes.push_back(mode);
    }
    return modes;
}

} // namespace

bool OpenDisplay()
{
    // Has to precede the initialisation, or SDL would turn SIGINT and SIGTERM into quit events.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // The engine decides what happens when a fullscreen window loses the keyboard.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;

    // Left to itself, SDL falls back to a driver that would run the game unseen.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (IsHeadlessDriver() && !(requested && *requested)) {
        CloseDisplay();
        // Set after closing, so that nothing the shutdown does can replace the text that
        // DisplayError returns.
        SDL_SetError("No available video device");
        return false;
    }
    return true;
}

void CloseDisplay()
{
    if (IsDisplayOpen())
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool IsDisplayOpen()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool HasRealDisplay()
{
    return IsDisplayOpen() && !IsHeadlessDriver();
}

const char* DisplayError()
{
    return SDL_GetError();
}

std::optional<DisplayMode> DesktopMode()
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(MAIN_DISPLAY, &mode) != 0)
        return std::nullopt;
    return FromNative(mode);
}

bool IsDesktopPaletted()
{
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(MAIN_DISPLAY, &mode) == 0 && SDL_ISPIXELFORMAT_INDEXED(mode.format);
}

std::optional<Rect> WorkArea()
{
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(MAIN_DISPLAY, &area) != 0)
        return std::nullopt;
    return Rect{area.x, area.y, area.w, area.h};
}

std::vector<DisplayMode> ListDisplayModes()
{
    std::vector<DisplayMode> modes;
    for (const SDL_DisplayMode& mode : NativeModes())
        modes.push_back(FromNative(mode));
    return modes;
}

bool EnterFullscreen(const DisplayMode& mode)
{
    SDL_Window* window = NativeWindow();
    // An unknown desktop mode equals nothing. When the two agree, the window merely covers the
    // desktop, with no mode switch.
    if (mode == DesktopMode())
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;

    for (const SDL_DisplayMode& native : NativeModes()) {
        if (FromNative(native) == mode)
            return SDL_SetWindowDisplayMode(window, &native) == 0 &&
                   SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    }
    return false;
}

void LeaveFullscreen()
{
    if (SDL_Window* window = NativeWindow())
        SDL_SetWindowFullscreen(window, 0);
}

} // namespace os
