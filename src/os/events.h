// The window's events, in the order in which they happened.
#pragma once

#include "os/cursor.h"
#include "os/keyboard.h"

#include <optional>
#include <variant>

namespace os {

// A held key repeats its press.
struct KeyEvent {
    ScanCode key;
    bool down;
    char character; // what the press typed under the user's layout, in Latin-1, or 0
};

enum MouseButton { BUTTON_LEFT = 1, BUTTON_RIGHT = 2, BUTTON_MIDDLE = 4, BUTTON_EXTRA1 = 8, BUTTON_EXTRA2 = 16 };

// The pointer moved, or a button changed.
struct PointerEvent {
    Point position;
    int held;     // MouseButton bits
    int released; // the MouseButton that has just come up, or 0
};

struct WheelEvent {
    int notches; // up is positive
};

struct ActivationEvent {
    bool active; // the window has the keyboard
    bool minimized;

    bool operator==(const ActivationEvent&) const = default;
};

// The window was moved or sized.
struct PlacementEvent {};

// The user asks to close the window.
struct CloseEvent {};

using Event = std::variant<KeyEvent, PointerEvent, WheelEvent, ActivationEvent, PlacementEvent, CloseEvent>;

// Nothing when no event is pending. What an earlier window left behind is dropped.
std::optional<Event> PollEvent();

// Leaves the event pending.
void WaitForEvent(int milliseconds);

// Whether a Control key was down at the last key event that PollEvent returned.
bool IsControlHeld();

// Keys for which the filter returns true never become events. Null lets all pass.
void SetKeyFilter(bool (*swallow)(ScanCode key));

} // namespace os
