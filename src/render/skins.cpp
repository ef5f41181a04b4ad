/*
 * Keeps one recoloured skin texture for each scoreboard slot. R_TranslatePlayerSkin compares the
 * player's colours and skin number with a record of what the texture shows, and only on a
 * difference fetches the skin, builds a colour table and uploads the result. R_InitPlayerSkins
 * must run first, since it reserves the block of textures that R_PlayerTexture counts into.
 */
#include "render/skins.h"

#include "client/client.h"
#include "foundation/console.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "models/texture_upload.h"
#include "models/textures.h"
#include "platform/palette.h"
#include "render/variables.h"

#include <algorithm>
#include <numeric>

namespace {

// The palette is made of rows of shades; skins paint shirt and trousers in two of them.
constexpr int SHADES = 16;
constexpr int SHIRT_ROW = 1;
constexpr int TROUSERS_ROW = 6;
constexpr int FIRST_BACKWARD_ROW = 8; // from here on, rows run from light to dark

constexpr int MAX_SKIN_WIDTH = 512;
constexpr int MAX_SKIN_HEIGHT = 256;

int playertextures;

// What each player's texture shows.
bool player_skin_valid[MAX_SCOREBOARD];
// Meaningful only where player_skin_valid is set for the slot.
int player_skin_colors[MAX_SCOREBOARD];
int player_skin_numbers[MAX_SCOREBOARD];

// Scratch space shared by all uploads. At 512 by 256 texels it takes 512 KB, a lot to put on the
// stack.
uint32_t skin_buffer[MAX_SKIN_WIDTH * MAX_SKIN_HEIGHT];

// Backward rows are reversed so that the skin's shading keeps its direction: in row 4 shade 0
// becomes 64, but in row 9 it becomes 159. The new row must be 0 to 15 to stay in the palette.
void Recolor(std::span<uint8_t> translation, int row, int new_row)
{
    for (int shade = 0; shade < SHADES; shade++)
        translation[row * SHADES + shade] =
            new_row * SHADES + (new_row < FIRST_BACKWARD_ROW ? shade : SHADES - 1 - shade);
}

// The result points into the model's own pixels, so it has to be used before anything else is
// loaded. A skin number out of range falls back to skin 0.
IndexedImage SkinPixels(const Entity& player, int slot)
{
    int skin = player.skinnum;
    if (skin < 0 || skin >= Mod_Extradata(*player.model).numskins) {
        Con_Printf("(%d): Invalid player skin #%d\n", slot, skin);
        skin = 0;
    }

    // Asked for again: the print may have redrawn the screen, and so have loaded something.
    const AliasHeader& header = Mod_Extradata(*player.model);
    const std::span pixels = header.Skin(skin);
    if (pixels.size() % 4 != 0)
        Sys_Error("R_TranslatePlayerSkin: bad size (%d)", int(pixels.size()));
    return {pixels.data(), header.skinwidth, header.skinheight};
}

void UploadSkin(int slot, IndexedImage source, int player_colors)
{
    const auto translation = R_PlayerTranslation(player_colors);
    // Joins translation and palette in one table, so that resampling goes straight from a skin's
    // index to its final colour.
    std::array<uint32_t, 256> colors;
    std::transform(translation.begin(), translation.end(), colors.begin(),
                   [](uint8_t index) { return palette_rgba[index]; });

    // The limit of gl_max_size comes first and gl_playermip shrinks what is left: with a limit of
    // 256, a side of 512 starts from 256.
    const auto side = [](int longest) { return GL_ShrinkSide(std::min(gl_max_size, longest), gl_playermip); };
    const RgbaImage image = {skin_buffer, side(MAX_SKIN_WIDTH), side(MAX_SKIN_HEIGHT)};
    GL_ResampleTexture(source, colors, image);

    GL_DisableMultitexture();
    GL_UploadSmooth(R_PlayerTexture(slot), image, gl_solid_format);
    GL_SetTextureEnvironment(GL_MODULATE);
}

} // namespace

std::array<uint8_t, 256> R_PlayerTranslation(int colors)
{
    std::array<uint8_t, 256> translation;
    std::iota(translation.begin(), translation.end(), 0);
    // A colour byte of 77 is 4 * 16 + 13: shirt row 4, trousers row 13.
    Recolor(translation, SHIRT_ROW, (colors >> 4) & 15);
    Recolor(translation, TROUSERS_ROW, colors & 15);
    return translation;
}

void R_InitPlayerSkins()
{
    playertextures = GL_ReserveTextures(MAX_SCOREBOARD);
}

void R_TranslatePlayerSkin(int slot)
{
    // Entity 0 is the world, so the players start at 1.
    const Entity& player = cl_entities[slot + 1];
    if (!player.model || player.model->type != MOD_ALIAS || !(player.model->flags & MF_PLAYER))
        return;

    const int colors = cl.scores[slot].colors;
    if (player_skin_valid[slot] && player_skin_colors[slot] == colors && player_skin_numbers[slot] == player.skinnum)
        return;
    // Stored before the upload, with the number as the entity gave it. An invalid skin number is
    // thus reported once, not on each call, until the number or the colours change.
    player_skin_valid[slot] = true;
    player_skin_colors[slot] = colors;
    player_skin_numbers[slot] = player.skinnum;
    UploadSkin(slot, SkinPixels(player, slot), colors);
}

int R_PlayerTexture(int slot)
{
    return playertextures + slot;
}
