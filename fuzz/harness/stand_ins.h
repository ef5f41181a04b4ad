// What takes the place of the engine's ways of waiting, asking and leaving. No time passes unless it is told to.
#pragma once

namespace fuzz {

// Thrown in place of ending the program.
struct Quit {};

void PassTime(double seconds);

// Called whenever the engine sleeps, so that a peer in the same thread can answer it.
extern void (*while_asleep)();

} // namespace fuzz
