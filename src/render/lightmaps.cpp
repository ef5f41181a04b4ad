/*
 * Packs the light of all lit faces into at most 64 textures of 128 by 128 texels, with a copy of
 * each in lightmap_buffer. R_BuildLightmaps places the faces and sends whole blocks. Later,
 * R_UpdateSurfaceLightmap changes only the copy and widens the block's range in lightmap_rect, and
 * R_BindLightmap sends those rows before it binds. For the lightmap pass, the queues are cleared,
 * filled by R_QueueLightmap and then drawn by R_BlendLightmaps.
 */
#include "render/lightmaps.h"

#include "client/client.h"
#include "foundation/arguments.h"
#include "foundation/system.h"
#include "models/atlas.h"
#include "models/model.h"
#include "models/texture_upload.h"
#include "models/textures.h"
#include "render/lightmap_texels.h"
#include "render/polygons.h"
#include "render/scene.h"
#include "render/variables.h"

#include <utility>

namespace {

constexpr int NUM_BLOCKS = 64;
constexpr int BLOCK_SIZE = 128;
constexpr int RGBA_BYTES = 4;

struct RowRange {
    // Starts inside out, with top 128 and bottom 0, so that it counts as empty and the first min
    // and max take over the face's rows without a special case.
    int top = BLOCK_SIZE, bottom = 0;

    bool IsEmpty() const { return top >= bottom; }
};

Atlas<NUM_BLOCKS, BLOCK_SIZE> lightmap_columns;
// Sized for four bytes per texel. With one byte, only the first quarter of each block is used,
// packed without gaps.
uint8_t lightmap_buffer[NUM_BLOCKS][BLOCK_SIZE * BLOCK_SIZE * RGBA_BYTES];
std::array<RowRange, NUM_BLOCKS> lightmap_rect; // what GL has yet to get: whole rows, as they are sent
std::array<GLPoly*, NUM_BLOCKS> lightmap_polys;
// The first of NUM_BLOCKS texture numbers in a row. They are reserved once and used again for
// later maps.
int lightmap_textures;
GLenum lightmap_format;

uint8_t* Texel(int block, int s, int t)
{
    // Column 5 of row 2 is texel 2 * 128 + 5 = 261, which starts at byte 261 or, with four bytes
    // each, at byte 1044.
    return &lightmap_buffer[block][(t * BLOCK_SIZE + s) * lightmap_bytes];
}

void BuildIntoBlock(Surface& surface)
{
    R_BuildLightMap(surface, Texel(surface.lightmaptexturenum, surface.light_s, surface.light_t),
                    BLOCK_SIZE * lightmap_bytes);
}

AtlasPlace AllocBlock(int width, int height)
{
    const auto place = lightmap_columns.Allocate(width, height);
    if (!place)
        Sys_Error("AllocBlock: full");
    // This relies on Sys_Error not returning.
    return *place;
}

void R_CreateSurfaceLightmap(Surface& surface)
{
    // The place must be stored before BuildIntoBlock and R_BuildSurfacePoly run, since both read
    // it from the surface.
    const AtlasPlace place = AllocBlock(R_LightmapSide(surface, 0), R_LightmapSide(surface, 1));
    surface.lightmaptexturenum = place.page;
    surface.light_s = place.x;
    surface.light_t = place.y;
    BuildIntoBlock(surface);
}

void R_BuildSurfacePoly(const Model& model, Surface& surface)
{
    // A light sample lies in the middle of its texel.
    const auto in_block = [&](float coordinate, int axis, int place) {
        // A corner at texturemins, in a place that begins at column 10, gets (0 + 10 + 0.5) / 128,
        // about 0.082. Without the half, filtering would mix in the neighbouring face's light.
        return ((coordinate - surface.texturemins[axis]) / LIGHTMAP_SCALE + place + 0.5f) / BLOCK_SIZE;
    };

    const Texture& texture = *surface.texinfo->texture;
    GLPoly& poly = Mod_AddSurfacePoly(surface, surface.numedges);
    poly.flags = surface.flags;
    for (int corner = 0; corner < surface.numedges; corner++) {
        const Vector3& position = Mod_SurfaceCorner(model, surface, corner);
        const float s = R_TextureCoordinate(surface, 0, position), t = R_TextureCoordinate(surface, 1, position);
        poly.verts[corner] = {position, s / texture.width, t / texture.height, in_block(s, 0, surface.light_s),
                              in_block(t, 1, surface.light_t)};
    }
}

void PrepareModel(const Model& model)
{
    for (Surface& surface : model.surfaces) {
        if (surface.flags & SURF_TILED)
            continue;
        R_CreateSurfaceLightmap(surface);
        R_BuildSurfacePoly(model, surface);
    }
}

void UploadWholeBlock(int block)
{
    // The whole block is about to be sent, so no rows are left waiting.
    lightmap_rect[block] = {};
    GL_BindForUpload(lightmap_textures + block);
    GL_SetFilters(GL_LINEAR, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, lightmap_bytes, BLOCK_SIZE, BLOCK_SIZE, 0, lightmap_format, GL_UNSIGNED_BYTE,
                 lightmap_buffer[block]);
}

void R_UploadLightmap(int block)
{
    // Taking the range empties it, so binding the block again sends nothing unless a face has
    // changed in between.
    const RowRange rows = std::exchange(lightmap_rect[block], {});
    if (rows.IsEmpty())
        return;
    GL_BindForUpload(lightmap_textures + block);
    // Rows are sent at full width because they then lie next to each other in the buffer, and GL
    // needs no row length.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.top, BLOCK_SIZE, rows.bottom - rows.top, lightmap_format,
                    GL_UNSIGNED_BYTE, Texel(block, 0, rows.top));
}

} // namespace

void R_BuildLightmaps()
{
    lightmap_columns.Clear();
    // If both were 0, GatherLight would take every fresh face for one that dynamic lights had
    // marked.
    r_framecount = 1; // fresh faces carry the stamp 0
    if (!lightmap_textures)
        lightmap_textures = GL_ReserveTextures(NUM_BLOCKS);
    lightmap_format = COM_CheckParm("-lm_4") ? GL_RGBA : GL_LUMINANCE; // "-lm_1" names the default
    // This must be settled before any face is built, because the texel addresses and the encoding
    // depend on it.
    lightmap_bytes = lightmap_format == GL_RGBA ? RGBA_BYTES : 1;

    // The faces of an inline model are among those of its map. The map itself may have any name.
    for (int i = 1; i < MAX_MODELS && cl.model_precache[i]; i++) {
        const Model& model = *cl.model_precache[i];
        if (model.type == MOD_BRUSH && (model.name[0] != '*' || &model == cl.worldmodel))
            PrepareModel(model);
    }
    // Stops at the first unused block, so it counts on the blocks being filled in order.
    for (int block = 0; block < NUM_BLOCKS && lightmap_columns.IsUsed(block); block++)
        UploadWholeBlock(block);
}

void R_UpdateSurfaceLightmap(Surface& surface)
{
    // With r_dynamic at 0 a face keeps the texels it has, even when its styles change.
    if (r_dynamic.value == 0 || !R_IsLightmapStale(surface))
        return;
    RowRange& rows = lightmap_rect[surface.lightmaptexturenum];
    // One range covers all changes in a block. Rows 10 to 20, joined by a face of 5 rows at 40,
    // become 10 to 45, and the untouched rows between are sent too.
    rows.top = std::min(rows.top, surface.light_t);
    rows.bottom = std::max(rows.bottom, surface.light_t + R_LightmapSide(surface, 1));
    BuildIntoBlock(surface);
}

void R_BindLightmap(int block)
{
    R_UploadLightmap(block);
    GL_Bind(lightmap_textures + block);
}

GLBlendFunction R_LightmapBlendFunction()
{
    const LightmapEncoding encoding = R_LightmapEncoding();
    // The texel is darkness, so the screen colour is multiplied by one minus it: 0 leaves the
    // colour alone and 255 makes it black.
    if (encoding == LightmapEncoding::Darkness)
        return {GL_ZERO, GL_ONE_MINUS_SRC_COLOR};
    if (encoding == LightmapEncoding::Overbright)
        return {GL_DST_COLOR, GL_SRC_COLOR}; // twice the product
    // The source colour is black, so only the opacity matters: the screen keeps one minus alpha of
    // its colour.
    return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void R_ClearLightmapQueues()
{
    lightmap_polys.fill(nullptr);
}

void R_QueueLightmap(const Surface& surface)
{
    // The link is a field of the polygon itself, so a face may be queued only once between clears.
    // Queued twice in a row, it would point to itself and the drawing loop would never end.
    surface.polys->chain = std::exchange(lightmap_polys[surface.lightmaptexturenum], surface.polys);
}

void R_BlendLightmaps()
{
    if (r_fullbright.value != 0 || gl_texsort.value == 0)
        return;

    const GLDepthReadOnly depth;
    const GLBlendFunction function = R_LightmapBlendFunction();
    // With r_lightmap set, blending isn't asked for, so that the lightmaps replace the textures
    // instead of shading them.
    const GLEnabled blending(GL_BLEND, r_lightmap.value == 0);
    for (int block = 0; block < NUM_BLOCKS; block++) {
        // A block with no queued face isn't bound, and its changed rows wait for a later frame.
        if (lightmap_polys[block])
            R_BindLightmap(block);
        for (const GLPoly* poly = lightmap_polys[block]; poly; poly = poly->chain)
            R_DrawGLPoly(*poly, PolyLayers::Lightmap);
    }
}
