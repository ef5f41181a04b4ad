/*
 * Polls a single joystick through SDL, holding it in one file-wide handle that opening replaces
 * and closing clears. Counting comes first, because it starts SDL's joystick subsystem.
 */
#include "os/joystick.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>

namespace os {
namespace {

SDL_Joystick* joystick = nullptr;

Hat ReadHat()
{
    // A diagonal is two direction bits together, such as up 1 and right 2 making 3, and so matches
    // no single case.
    switch (SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : SDL_HAT_CENTERED) {
    case SDL_HAT_UP: return Hat::UP;
    case SDL_HAT_RIGHT: return Hat::RIGHT;
    case SDL_HAT_DOWN: return Hat::DOWN;
    case SDL_HAT_LEFT: return Hat::LEFT;
    default: return Hat::CENTERED_OR_DIAGONAL;
    }
}

} // namespace

int CountJoysticks()
{
    // The engine decides when to listen.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return 0;
    // With joystick events off, the state is refreshed by the explicit update in ReadJoystick.
    SDL_JoystickEventState(SDL_IGNORE);
    return std::max(SDL_NumJoysticks(), 0);
}

int OpenJoystick(int device)
{
    CloseJoystick();
    joystick = SDL_JoystickOpen(device);
    return joystick ? 0 : ENODEV;
}

void CloseJoystick()
{
    if (joystick)
        SDL_JoystickClose(joystick);
    joystick = nullptr;
}

int CountJoystickButtons()
{
    // The cap matches the 32 bits of `buttons`. SDL's -1 for an error passes through, and the loop
    // in ReadJoystick then runs zero times.
    return std::min(SDL_JoystickNumButtons(joystick), JOYSTICK_BUTTONS);
}

std::optional<JoystickPosition> ReadJoystick()
{
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(joystick))
        return std::nullopt;

    JoystickPosition position{.axes = {}, .buttons = 0, .hat = ReadHat()};
    const int axes = SDL_JoystickNumAxes(joystick);
    // SDL gives -32768..32767, so adding 32768 yields 0..65535.
    for (int i = 0; i < JOYSTICK_AXES; ++i)
        position.axes[i] = JOYSTICK_CENTER + (i < axes ? SDL_JoystickGetAxis(joystick, i) : 0);
    // Button 3 sets bit 3, which adds 8.
    for (int i = 0; i < CountJoystickButtons(); ++i)
        position.buttons |= uint32_t{SDL_JoystickGetButton(joystick, i) != 0} << i;
    return position;
}

} // namespace os
