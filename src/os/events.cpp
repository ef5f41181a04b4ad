/*
 * Turns SDL's queue into the program's own events, one per PollEvent call. Each native event goes
 * to a Translate overload, which may update the shared `state` and returns an event, or nothing
 * when the input is filtered, irrelevant or diverted. While the raw mouse is acquired, motion,
 * buttons and wheel go to its queue and not to the caller, so PollEvent must keep running to feed
 * it.
 */
#include "os/events.h"

#include "os/clock.h"
#include "os/native_window.h"
#include "os/raw_mouse.h"
#include "os/typing.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

namespace os {
namespace {

constexpr int MAX_BUTTONS = 8;

// What the events returned so far say about the window. A new window starts afresh.
struct WindowState {
    // No SDL window has the id 0, so the first poll with a window resets the state.
    Uint32 id = 0;
    ActivationEvent activation{};
    int held_buttons = 0;
    bool control_held = false;
    std::optional<Event> delayed; // due before anything that is still queued
};

WindowState state;
// Kept outside WindowState, so that a filter survives a change of window.
bool (*key_filter)(ScanCode) = nullptr;

std::optional<Event> Translate(const SDL_KeyboardEvent& native)
{
    const bool down = native.state == SDL_PRESSED;
    const KeyEvent event{ScanCodeOfUsage(native.keysym.scancode), down,
                         down ? TakeTypedCharacter(native.keysym) : '\0'};
    // Read ahead of the filter, so a swallowed key still updates it.
    state.control_held = (native.keysym.mod & KMOD_CTRL) != 0;
    if (key_filter && key_filter(event.key))
        return std::nullopt;

    // The keyboard is ours before SDL says so, a moment later; the keys that come meanwhile must not be taken for
    // keys that were held as the window got it.
    if (down && !state.activation.active) {
        // The activation is returned now, and the key by the next PollEvent.
        state.delayed = event;
        state.activation = {.active = true, .minimized = false};
        state.held_buttons = 0;
        return state.activation;
    }
    return event;
}

std::optional<Event> Translate(const SDL_MouseMotionEvent& native)
{
    if (!IsRawMouseAcquired()) {
        TrackCursorMotion({native.xrel, native.yrel});
        return PointerEvent{{native.x, native.y}, state.held_buttons, 0};
    }
    QueuePumpedMotion({native.xrel, native.yrel});
    return std::nullopt;
}

// SDL counts from 1, and puts the middle button before the right one.
int ButtonNumber(int native)
{
    // SDL's 1, 2, 3, 4, 5 become 0, 2, 1, 3, 4, so that 1 << number is the MouseButton bit.
    return native == SDL_BUTTON_RIGHT ? 1 : native == SDL_BUTTON_MIDDLE ? 2 : native - 1;
}

std::optional<Event> Translate(const SDL_MouseButtonEvent& native)
{
    const int number = ButtonNumber(native.button);
    if (number < 0 || number >= MAX_BUTTONS)
        return std::nullopt;

    const bool down = native.state == SDL_PRESSED;
    const int bit = 1 << number;
    // Tracked even while the raw mouse is acquired, so that later pointer events start from the
    // right buttons. Releasing the right button (bit 2) with the left still down takes 3 to 1.
    state.held_buttons = down ? state.held_buttons | bit : state.held_buttons & ~bit;
    if (!IsRawMouseAcquired())
        return PointerEvent{{native.x, native.y}, state.held_buttons, down ? 0 : bit};

    QueueRawMouse({down ? MouseElement::BUTTON_DOWN : MouseElement::BUTTON_UP, number});
    return std::nullopt;
}

std::optional<Event> Translate(const SDL_MouseWheelEvent& native)
{
    if (!IsRawMouseAcquired())
        return WheelEvent{native.y};

    // One entry for each notch: -3 queues three of -1, and a purely sideways scroll none.
    for (int i = 0; i < std::abs(native.y); ++i)
        QueueRawMouse({MouseElement::WHEEL, native.y > 0 ? 1 : -1});
    return std::nullopt;
}

std::optional<Event> Translate(const SDL_WindowEvent& native)
{
    // Events of a window closed earlier may still be queued.
    if (native.windowID != state.id)
        return std::nullopt;

    ActivationEvent activation = state.activation;
    switch (native.event) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return PlacementEvent{};
    case SDL_WINDOWEVENT_FOCUS_GAINED: activation.active = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: activation.active = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: activation = {.active = false, .minimized = true}; break;
    case SDL_WINDOWEVENT_RESTORED:
        // A window can be restored without getting the keyboard, so SDL is asked who has it.
        activation = {.active = SDL_GetKeyboardFocus() == NativeWindow(), .minimized = false};
        break;
    default: break;
    }
    // Repeats are dropped, among them the focus gain that a key press has already announced.
    if (activation == state.activation)
        return std::nullopt;

    // Buttons come up unseen while another window has the mouse.
    state.held_buttons = 0;
    state.activation = activation;
    return activation;
}

std::optional<Event> Translate(const SDL_Event& native)
{
    switch (native.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Translate(native.key);
    case SDL_MOUSEMOTION: return Translate(native.motion);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return Translate(native.button);
    case SDL_MOUSEWHEEL: return Translate(native.wheel);
    case SDL_WINDOWEVENT: return Translate(native.window);
    case SDL_QUIT: return CloseEvent{};
    default: return std::nullopt;
    }
}

} // namespace

std::optional<Event> PollEvent()
{
    SDL_Window* window = NativeWindow();
    if (!window)
        return std::nullopt;
    if (const Uint32 id = SDL_GetWindowID(window); id != state.id) {
        // Also discards a key that was delayed for the earlier window.
        state = {};
        state.id = id;
    }
    if (state.delayed)
        return std::exchange(state.delayed, std::nullopt);

    SDL_Event native;
    // Nothing from Translate does not mean an empty queue, so the loop goes on until an event
    // comes out or SDL has no more.
    while (SDL_PollEvent(&native)) {
        if (std::optional<Event> event = Translate(native))
            return event;
    }
    return std::nullopt;
}

void WaitForEvent(int milliseconds)
{
    // Given a null event, SDL waits without taking anything off its queue.
    if (NativeWindow())
        SDL_WaitEventTimeout(nullptr, milliseconds);
    else
        Sleep(milliseconds);
}

bool IsControlHeld()
{
    return state.control_held;
}

void SetKeyFilter(bool (*swallow)(ScanCode key))
{
    key_filter = swallow;
}

} // namespace os
