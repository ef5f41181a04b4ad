// Places every entity for this frame, between the last two positions that the server sent.
#pragma once

#include "foundation/math.h"

struct Entity;

// Also starts the lights and trails that entities carry, and refills cl_visedicts.
void CL_RelinkEntities();

// Forgets the entity's animation and transform smoothing, so that it jumps to its next state.
void CL_ResetLerp(Entity& entity);

// The server turns the view. Turns in quick succession, as of a camera following a player, are smoothed.
void CL_SetViewAngles(const Vector3& angles);
