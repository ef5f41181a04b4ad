// The game's 256 colours as GL wants them.
#pragma once

#include <cstdint>

// Red in the lowest byte, alpha in the highest. Entry 255 is transparent black.
extern uint32_t palette_rgba[256];

// The gamma that start-up baked into the palette, 0.3 to 1.
extern float palette_gamma;

// Both take 256 triples of red, green and blue.
void VID_SetPalette(const uint8_t* palette);
void VID_ApplyPaletteGamma(uint8_t* palette);
