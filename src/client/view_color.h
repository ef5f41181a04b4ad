// The view's colour: tints from liquids, damage and items, the gamma table and the hardware ramp.
#pragma once

#include <cstdint>

#include "foundation/cvar.h"

extern float v_blend[4]; // red, green, blue and alpha of the tint, each 0..1
extern std::uint8_t gammatable[256];
extern std::uint16_t v_gammaramp[3][256];

extern Cvar gl_hwblend;
extern Cvar v_gamma;    // "gamma"
extern Cvar v_contrast; // "contrast"
extern Cvar hv_suitblend;

void V_InitColor();

// Chooses the tint for the CONTENTS_ value around the eye.
void V_SetContentsColor(int contents);

// Flashes the view for a hit of the given strength.
void V_AddDamageShift(int armor, int blood, float strength);

// Folds the tints into v_blend.
void V_CalcBlend();

// One frame's upkeep of the tints: follows the power-ups and fades the flashes.
void V_UpdatePalette();

// Rebuilds the hardware ramp when anything in it changed. True when gl_hwblend was just switched off.
bool V_UpdateGammaRamp();

void V_BuildGammaTable(float gamma);
