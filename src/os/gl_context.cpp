#include "os/gl_context.h"

#include "os/display.h"
#include "os/native_window.h"

#include <SDL.h>

namespace os {
namespace {

SDL_GLContext context = nullptr;

} // namespace

bool ChoosePixelFormat()
{
    // SDL would otherwise unload GL, and the context with it, whenever the window closes.
    if (SDL_GL_LoadLibrary(nullptr) != 0)
        return false;

    // These are lower bounds: asking for more than the driver has gets no window at all.
    const std::optional<DisplayMode> desktop = DesktopMode();
    const bool true_colour = desktop && desktop->bpp >= 24;
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, true_colour ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, true_colour ? 24 : 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return true;
}

bool CreateContext()
{
    context = SDL_GL_CreateContext(NativeWindow());
    return context != nullptr;
}

void DeleteContext()
{
    if (context)
        SDL_GL_DeleteContext(context);
    context = nullptr;
}

int AttachContext()
{
    return SDL_GL_MakeCurrent(NativeWindow(), context);
}

void DetachContext()
{
    if (context)
        SDL_GL_MakeCurrent(NativeWindow(), nullptr);
}

GLFunction FindGLFunction(const char* name)
{
    return reinterpret_cast<GLFunction>(SDL_GL_GetProcAddress(name));
}

bool HasSwapControl()
{
    return SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0;
}

void SetSwapInterval(int frames)
{
    SDL_GL_SetSwapInterval(frames);
}

void SwapBuffers()
{
    SDL_GL_SwapWindow(NativeWindow());
}

} // namespace os
