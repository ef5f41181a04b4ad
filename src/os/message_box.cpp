#include "os/message_box.h"

#include "os/display.h"
#include "os/keyboard.h"
#include "os/native_window.h"

#include <SDL.h>

namespace os {

void ShowErrorBox(const char* caption, const char* text)
{
    if (!HasRealDisplay())
        return;

    // A fullscreen window would cover the box, and keep the keyboard from it.
    GrabKeyboard(false);
    LeaveFullscreen();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, NativeWindow());
}

bool AskYesOrNo(const char* caption, const char* text)
{
    if (!HasRealDisplay())
        return true;

    enum { NO, YES };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, YES, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, NO, "No"},
    };
    const SDL_MessageBoxData box = {
        .flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        .window = NativeWindow(),
        .title = caption,
        .message = text,
        .numbuttons = SDL_arraysize(buttons),
        .buttons = buttons,
        .colorScheme = nullptr,
    };
    int answer = NO;
    return SDL_ShowMessageBox(&box, &answer) != 0 || answer == YES;
}

} // namespace os
