/*
 * Defines the renderer's console variables with their defaults, and registers them from one table.
 * A new variable needs a definition here, an entry in that table, and a declaration in the header
 * if other code is to read it. Most are simply read where they matter; r_clearcolor also has a
 * function that passes its value on to GL.
 */
#include "render/variables.h"

#include "foundation/math.h"
#include "models/texture_upload.h"
#include "platform/gl.h"
#include "platform/palette.h"

Cvar r_norefresh{"r_norefresh", "0"};
Cvar r_lightmap{"r_lightmap", "0"};
Cvar r_fullbright{"r_fullbright", "0"};
Cvar r_drawentities{"r_drawentities", "1"};
Cvar r_drawviewmodel{.name = "r_drawviewmodel", .string = "1", .archive = true};
Cvar r_ringalpha{.name = "r_ringalpha", .string = "0.4", .archive = true};
Cvar r_truegunangle{.name = "r_truegunangle", .string = "0", .archive = true};
Cvar r_shadows{"r_shadows", "0"};
Cvar r_mirroralpha{"r_mirroralpha", "1"};
// Below 1, liquid faces are held back and blended after the world, with this value as their alpha.
Cvar r_wateralpha{.name = "r_wateralpha", .string = "1", .archive = true};
Cvar r_dynamic{"r_dynamic", "1"};
// Any value but 0 has R_MarkLeaves stamp every leaf, without regard to the visibility rows.
Cvar r_novis{"r_novis", "0"};
Cvar r_colored_dead_bodies{"r_colored_dead_bodies", "1"};
Cvar r_speeds{"r_speeds", "0"};
Cvar r_waterwarp{.name = "r_waterwarp", .string = "0", .archive = true};
Cvar r_farclip{.name = "r_farclip", .string = "16384", .archive = true};
Cvar r_interpolate_animation{.name = "r_interpolate_animation", .string = "0", .archive = true};
Cvar r_interpolate_transform{.name = "r_interpolate_transform", .string = "0", .archive = true};
// An index into the palette, not a colour.
Cvar r_clearcolor{"r_clearcolor", "0"};
Cvar gl_finish{"gl_finish", "0"};
// Any value but 0 gathers the world's faces by texture before drawing; 0 draws ordinary faces as
// the walk reaches them.
Cvar gl_texsort{"gl_texsort", "1"};
Cvar gl_cull{"gl_cull", "1"};
Cvar gl_smoothmodels{"gl_smoothmodels", "1"};
Cvar gl_affinemodels{"gl_affinemodels", "0"};
Cvar gl_polyblend{.name = "gl_polyblend", .string = "1", .archive = true};
Cvar gl_flashblend{.name = "gl_flashblend", .string = "1", .archive = true};
Cvar gl_playermip{.name = "gl_playermip", .string = "0", .archive = true};
Cvar gl_nocolors{"gl_nocolors", "0"};
Cvar gl_fullbright{.name = "gl_fullbright", .string = "0", .archive = true};
Cvar gl_overbright{.name = "gl_overbright", .string = "0", .archive = true};
Cvar gl_nearwater_fix{.name = "gl_nearwater_fix", .string = "1", .archive = true};
Cvar gl_fadescreen_alpha{.name = "gl_fadescreen_alpha", .string = "0.7", .archive = true};

namespace {

// Nothing reads it; configuration files name it.
Cvar r_interpolate_weapon{.name = "r_interpolate_weapon", .string = "0", .archive = true};

// The cast keeps the index within 0 to 255 by wrapping, so 257 picks entry 1. Dividing by 255
// brings each channel into GL's range of 0 to 1: 51 becomes 0.2.
void R_SetClearColor()
{
    const auto rgb = TexelChannels(palette_rgba[uint8_t(FloatToInt(r_clearcolor.value))]);
    glClearColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 0);
}

} // namespace

void R_RegisterVariables()
{
    // A variable missing from this table is still defined, but this function does not register it.
    static Cvar* const variables[] = {
        &r_norefresh,
        &r_lightmap,
        &r_fullbright,
        &r_drawentities,
        &r_drawviewmodel,
        &r_ringalpha,
        &r_truegunangle,
        &r_shadows,
        &r_mirroralpha,
        &r_wateralpha,
        &r_dynamic,
        &r_novis,
        &r_colored_dead_bodies,
        &r_speeds,
        &r_waterwarp,
        &r_farclip,
        &r_interpolate_animation,
        &r_interpolate_transform,
        &r_interpolate_weapon,
        &r_clearcolor,
        &gl_finish,
        &gl_texsort,
        &gl_cull,
        &gl_smoothmodels,
        &gl_affinemodels,
        &gl_polyblend,
        &gl_flashblend,
        &gl_playermip,
        &gl_nocolors,
        &gl_fullbright,
        &gl_overbright,
        &gl_nearwater_fix,
        &gl_fadescreen_alpha,
    };
    // The clear colour is state kept inside GL, so it needs a callback to follow the variable.
    for (Cvar* variable : variables)
        Cvar_RegisterVariable(*variable, variable == &r_clearcolor ? R_SetClearColor : nullptr);
}
