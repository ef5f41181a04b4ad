// The mirror: a second scene, seen from behind the glass and drawn into the far half of the depth range.
#pragma once

#include "render/scene.h"

struct Texture;

constexpr DepthRange DEPTH_BEFORE_MIRROR = {0, 0.5f};

// The plane of the mirror that this frame's world pass met, or null. While it is set, scenes are reflections.
extern const Plane* r_mirror_plane;

// The world's mirror texture, or null. Its chain of visible faces is left for R_DrawMirror.
extern Texture* r_mirror_texture;

// Otherwise a mirror is a wall like any other.
bool R_MirrorsReflect();

// Multiplies the current matrix; doing so twice undoes it.
void R_FlipForMirror();

void R_DrawMirror();
