// Sky and liquid faces are cut along a grid, so that their moving textures bend smoothly.
#pragma once

#include "foundation/cvar.h"
#include "models/model.h"

extern Cvar gl_subdivide_size;

// Gives the face its polys.
void GL_SubdivideSurface(const Model& model, Surface& face);
