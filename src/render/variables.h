// The renderer's console variables.
#pragma once

#include "foundation/cvar.h"

// The frame
extern Cvar r_norefresh, r_speeds, r_farclip, r_clearcolor, gl_finish, gl_cull;
extern Cvar gl_polyblend, gl_fadescreen_alpha;

// Brush surfaces
extern Cvar gl_texsort, r_novis, gl_nearwater_fix, r_wateralpha, r_waterwarp, r_mirroralpha;

// Light. r_fullbright switches lighting off; gl_fullbright lets the glowing texels of textures shine.
extern Cvar r_fullbright, gl_fullbright, r_lightmap, r_dynamic, gl_overbright, gl_flashblend;

// Entities
extern Cvar r_drawentities, r_shadows, gl_smoothmodels, gl_affinemodels;
extern Cvar r_interpolate_animation, r_interpolate_transform;
extern Cvar gl_nocolors, r_colored_dead_bodies, gl_playermip;

// The weapon
extern Cvar r_drawviewmodel, r_ringalpha, r_truegunangle;

void R_RegisterVariables();
