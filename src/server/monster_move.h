// Monsters move in steps that the game logic asks for, rather than under a velocity.
#pragma once

#include "foundation/math.h"

struct Edict;

// A horizontal move of that length toward a yaw in degrees.
Vector3 SV_LevelMove(float yaw, float distance);

// Whether the box has enough floor under it to stand.
bool SV_CheckBottom(const Edict& monster);

// Takes stairs, refuses ledges, keeps swimmers wet. On failure the origin is unchanged.
bool SV_StepMove(Edict& monster, const Vector3& move, bool relink);

// The builtin: moves `self` toward its goal entity by the first argument.
void SV_MoveToGoal();
