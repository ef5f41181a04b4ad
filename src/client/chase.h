// The chase camera: the view from outside the player.
#pragma once

#include <optional>

#include "foundation/cvar.h"
#include "foundation/math.h"

extern Cvar chase_active; // 0 off, 2 at a fixed offset, anything else following

void Chase_Init();

// Where the line first hits the world, if it does.
std::optional<Vector3> Chase_TraceLine(const Vector3& start, const Vector3& end);

// Moves r_refdef from the eye to the camera.
void Chase_Update();
