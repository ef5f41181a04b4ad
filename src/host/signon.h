// The three commands by which a connecting client asks for the stages of its sign-on.
#pragma once

#include "foundation/message.h"
#include "progs/values.h"

void Host_Prespawn_f(); // the level's baselines and statics
void Host_Spawn_f();    // a player entity, and the state of the game
void Host_Begin_f();    // the stream of updates

// Writes one line of the scoreboard: the three messages for a slot's name, frags and colours.
void Host_WriteScore(Sizebuf& message, int slot, const char* name, int frags, int colors);

// Runs a game-logic function with host_client's player as `self`.
void Host_RunForPlayer(FunctionValue function);
