// The lights and particles that an entity gives off, by its effect bits and by its model's flags.
#pragma once

#include "foundation/math.h"

struct Entity;

// Once a frame, for an entity with a model that has just moved on from `old_origin`.
void CL_EmitEntityEffects(const Entity& entity, int number, const Vector3& old_origin);
