// The desktop's pointer. Positions are in the window's coordinates.
#pragma once

#include <optional>

namespace os {

struct Point {
    int x, y;

    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    void operator+=(Point other) { *this = {x + other.x, y + other.y}; }
    bool operator==(const Point&) const = default;
};

void ShowCursor(bool show);

// Keeps the pointer inside the window, for as long as that has the keyboard.
void ConfineCursor(bool confine);

// Meant for a confined pointer.
Point CursorPosition();
void MoveCursor(Point position);
// Unlike a move to a position, this keeps whatever motion the user has added since the position was read.
void ShiftCursor(Point distance);

// Motion faster than the threshold is multiplied by the fraction. Only X11 lets a program change it.
struct PointerAcceleration {
    int threshold;
    int numerator, denominator;
};
std::optional<PointerAcceleration> GetPointerAcceleration();
void SetPointerAcceleration(const PointerAcceleration& acceleration);

// For the event queue: relative motion that it has seen.
void TrackCursorMotion(Point motion);

} // namespace os
