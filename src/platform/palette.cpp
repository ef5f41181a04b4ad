/*
 * Applies the start-up gamma to the palette's bytes and packs them into 32-bit colours. The gamma
 * rewrites the bytes in place, so it must come before the packing, and a second call would
 * compound it.
 */
#include "platform/palette.h"

#include "client/view_color.h"
#include "foundation/arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

uint32_t palette_rgba[256];
float palette_gamma = 1;

namespace {

constexpr int TRANSPARENT_INDEX = 255;
constexpr double DEFAULT_GAMMA = 0.7;

float StartupGamma()
{
    const char* text = COM_ParmValue("-gamma");
    // Text that is not a number reads as 0 and so gets the default, while a negative number is
    // clamped to 0.3.
    const double wanted = text ? std::atof(text) : 0;
    return static_cast<float>(wanted == 0 || std::isnan(wanted) ? DEFAULT_GAMMA : std::clamp(wanted, 0.3, 1.0));
}

} // namespace

void VID_SetPalette(const uint8_t* palette)
{
    for (uint32_t& colour : palette_rgba) {
        // The triple 0x10, 0x20, 0x30 becomes 0xFF302010.
        colour = palette[0] | palette[1] << 8 | palette[2] << 16 | 0xFF000000;
        palette += 3;
    }
    palette_rgba[TRANSPARENT_INDEX] = 0;
}

void VID_ApplyPaletteGamma(uint8_t* palette)
{
    palette_gamma = StartupGamma();
    // At gamma 0.7, level 63 becomes 0.25 to the power 0.7, times 255, or 97. Level 255 stays 255.
    for (uint8_t& level : std::span(palette, 3 * std::size(palette_rgba)))
        level = static_cast<uint8_t>(std::lround(std::pow((level + 1) / 256.0, palette_gamma) * 255));
    V_BuildGammaTable(palette_gamma);
}
