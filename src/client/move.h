// The movement message, and the queue in which it waits out the artificial lag.
#pragma once

#include "foundation/cvar.h"
#include "net/protocol.h"

extern Cvar hv_lag; // milliseconds

// A level's first moves may be left over from the level before, and are never sent.
constexpr int DISCARDED_MOVES = 2;

void CL_InitMoves();

// Queues the command as a clc_move, then sends what is due.
void CL_BuildMove(const UserCmd& cmd);

// Sends the queued messages whose time has come.
void CL_SendMove();
