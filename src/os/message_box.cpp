#include "os/message_box.h"

#include "os/display.h"
#include "os/gamma.h"
#include "os/native_window.h"

#include <SDL.h>

#include <optional>

namespace os {
namespace {

int IsNotFocusLoss(void*, SDL_Event* event)
{
    return event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_FOCUS_LOST;
}

// Lends the window's keyboard and mouse to a box, for as long as it lives.
class InputLoan {
public:
    InputLoan()
    {
        if (window_)
            SetGrabs(SDL_FALSE, SDL_FALSE);
    }

    ~InputLoan()
    {
        if (!window_)
            return;
        // To report the loan as a loss of the keyboard would minimise a fullscreen game.
        SDL_PumpEvents();
        SDL_FilterEvents(IsNotFocusLoss, nullptr);
        SDL_RaiseWindow(window_);
        SetGrabs(keyboard_, mouse_);
    }

    InputLoan(const InputLoan&) = delete;
    InputLoan& operator=(const InputLoan&) = delete;

private:
    void SetGrabs(SDL_bool keyboard, SDL_bool mouse)
    {
        SDL_SetWindowKeyboardGrab(window_, keyboard);
        SDL_SetWindowMouseGrab(window_, mouse);
    }

    SDL_Window* window_ = NativeWindow();
    SDL_bool keyboard_ = window_ ? SDL_GetWindowKeyboardGrab(window_) : SDL_FALSE;
    SDL_bool mouse_ = window_ ? SDL_GetWindowMouseGrab(window_) : SDL_FALSE;
};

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
    const InputLoan loan;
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

    // A fullscreen window might cover the box, and the desktop is the user's again while it waits.
    LeaveFullscreen();
    RestoreDesktopGamma();
    const InputLoan loan;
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
