/*
 * Holds the program's one SDL window and its X11 handles in two shared variables. OpenWindow fills
 * both, CloseWindow clears both, and the functions between them act on the window only if it
 * exists.
 */
#include "os/window.h"

#include "os/native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace os {
namespace {

SDL_Window* window = nullptr;
X11Handles x11;

X11Handles FindX11Handles()
{
    SDL_SysWMinfo info;
    // SDL reads the version from the structure to know its layout, so it must be set before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return {info.info.x11.display, info.info.x11.window};
}

// Nobody gives the keyboard to a window that is not on show, and a game without it would only idle.
void PretendFocus()
{
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    event.window.windowID = SDL_GetWindowID(window);
    // Goes into SDL's queue, so the event loop meets it like a real focus event.
    SDL_PushEvent(&event);
}

} // namespace

SDL_Window* NativeWindow()
{
    return window;
}

X11Handles X11Window()
{
    return x11;
}

bool OpenWindow(const char* title, const Rect& area, bool framed)
{
    const Uint32 flags = SDL_WINDOW_OPENGL | (framed ? 0 : SDL_WINDOW_BORDERLESS);
    window = SDL_CreateWindow(title, area.x, area.y, area.width, area.height, flags);
    if (!window)
        return false;

    x11 = FindX11Handles();
    if (!HasRealDisplay())
        PretendFocus();
    return true;
}

void CloseWindow()
{
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    // The handles name the window just destroyed, so they go with it.
    x11 = {};
}

void SetWindowTitle(const char* title)
{
    if (window)
        SDL_SetWindowTitle(window, title);
}

void RaiseWindow()
{
    if (window)
        SDL_RaiseWindow(window);
}

void MinimizeWindow()
{
    if (window)
        SDL_MinimizeWindow(window);
}

void RestoreWindow()
{
    if (window)
        SDL_RestoreWindow(window);
}

// A window 640 wide at x = -100, on a screen that begins at 0, gives x = 100 and width 540.
Rect VisibleWindowArea()
{
    if (!window)
        return {};

    SDL_Rect whole;
    SDL_GetWindowPosition(window, &whole.x, &whole.y);
    SDL_GetWindowSize(window, &whole.w, &whole.h);

    SDL_Rect screen;
    SDL_Rect visible;
    // If the screen is unknown or the window lies wholly off it, the entire window counts as
    // visible.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0 ||
        !SDL_IntersectRect(&whole, &screen, &visible))
        visible = whole;
    return {visible.x - whole.x, visible.y - whole.y, visible.w, visible.h};
}

} // namespace os
