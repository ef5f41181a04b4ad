#include "os/message_box.h"

#include "os/display.h"
#include "os/keyboard.h"
#include "os/native_window.h"

#include <SDL.h>
#include <optional>

namespace os {
namespace {

// Whether the first button was chosen; nothing when there is nobody to ask.
std::optional<bool> Ask(const char* caption, const char* text, Uint32 icon, const char* yes, const char* no)
{
    if (!HasRealDisplay())
        return std::nullopt;

    enum { NO, YES };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, YES, yes},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, NO, no},
    };
    const SDL_MessageBoxData box = {
        .flags = icon | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        .window = NativeWindow(),
        .title = caption,
        .message = text,
        .numbuttons = SDL_arraysize(buttons),
        .buttons = buttons,
        .colorScheme = nullptr,
    };
    int answer = NO;
    if (SDL_ShowMessageBox(&box, &answer) != 0)
        return std::nullopt;
    return answer == YES;
}

} // namespace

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
    return Ask(caption, text, SDL_MESSAGEBOX_INFORMATION, "Yes", "No").value_or(true);
}

bool AskRetryOrCancel(const char* caption, const char* text)
{
    return Ask(caption, text, SDL_MESSAGEBOX_WARNING, "Retry", "Cancel").value_or(false);
}

} // namespace os
