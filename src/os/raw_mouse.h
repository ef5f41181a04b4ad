// The mouse as a device: unaccelerated motion, buttons and wheel notches in a queue. While it is acquired, the pointer
// stands still and the window gets no mouse events.
#pragma once

#include "os/cursor.h"

#include <optional>

namespace os {

struct MouseElement {
    enum Kind { MOTION_X, MOTION_Y, WHEEL, BUTTON_DOWN, BUTTON_UP } kind;
    int value; // the distance, +1 for a notch up and -1 for one down, or the button's number from 0
};

bool HasRawMouse();

// Releasing also empties the queue.
void AcquireRawMouse(bool acquire);
bool IsRawMouseAcquired();

// The oldest element. Any thread may ask.
std::optional<MouseElement> ReadRawMouse();

// Runs `drain` on a thread of high priority whenever elements are waiting. It replaces any earlier thread. Under X11,
// motion arrives from then on as it happens; all else arrives when events are pumped.
bool StartRawMouseThread(void (*drain)());
// Events are pumped just before the frame wants them. This gives the thread a moment to take them in, or they would all
// be a frame late.
void AwaitRawMouseThread();
// Returns once the thread has ended.
void StopRawMouseThread();

// For the event queue. When nobody reads, motion is dropped first.
void QueueRawMouse(const MouseElement& element);
void QueuePumpedMotion(Point motion);

} // namespace os
