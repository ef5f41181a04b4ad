// Calls from the engine into the game logic, each with the globals that its kind of function expects.
#pragma once

#include "progs/edict.h"

// Sets `self` and nothing else.
void SV_RunFor(const Edict& self, FunctionValue function);

// Also sets `time` to the server's.
void SV_RunNow(const Edict& self, FunctionValue function);

// Clears next_think and runs the think function as of `time`.
void SV_Think(Edict& edict, float time);

// Thinks when that falls due within this frame. False when the edict was freed by it.
bool SV_RunThink(Edict& edict);

// Runs self's touch function. A touch can happen inside a builtin, so `self` and `other` are put back afterwards.
void SV_Touch(const Edict& self, const Edict& other);

// Two entities have collided: each touches the other.
void SV_Impact(const Edict& first, const Edict& second);
