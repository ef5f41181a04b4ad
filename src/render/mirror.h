// The mirror: a second scene, seen from behind the glass and drawn into the far half of the depth range.
#pragma once

#include "render/scene.h"

struct Surface;

constexpr DepthRange DEPTH_BEFORE_MIRROR = {0, 0.5f};

// The plane of the mirror that this frame's world pass met, or null. While it is set, scenes are reflections.
extern const Plane* r_mirror_plane;

// The mirror's slot among the world's textures, or -1. Its chain of visible faces is left for R_DrawMirror.
extern int mirrortexturenum;

// Notes that a mirror is in view. Only the first of a frame counts.
void R_MarkMirror(const Surface& surface);

// Otherwise a mirror is a wall like any other.
bool R_MirrorsReflect();

// Multiplies the current matrix; doing so twice undoes it.
void R_FlipForMirror();

void R_DrawMirror();
