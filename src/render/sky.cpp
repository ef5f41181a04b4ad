/*
 * Cuts a sky texture into two square layers and draws them over the sky faces as a flattened dome
 * that moves with the eye. R_InitSky uploads both layers and must run before any drawing.
 * DrawLayers then goes over a run of faces twice, first with the solid back layer and then with
 * the blended front one, each scrolling at its own speed. Texture coordinates come from the
 * direction in which a vertex is seen, not from its place on the wall, so the faces' real shape
 * does not show.
 */
#include "render/sky.h"

#include "client/client.h"
#include "foundation/console.h"
#include "models/brush.h"
#include "models/gl_scopes.h"
#include "models/texture_upload.h"
#include "models/textures.h"
#include "platform/palette.h"
#include "render/render.h"

#include <vector>

namespace {

constexpr int LAYER_SIZE = 128;
constexpr int LAYER_TEXELS = LAYER_SIZE * LAYER_SIZE;
constexpr int SKY_WIDTH = 2 * LAYER_SIZE; // the front layer on the left, the back layer on the right
constexpr uint8_t HOLE_INDEX = 0;

constexpr double BACK_SPEED = 8; // texels a second
constexpr double FRONT_SPEED = 16;
constexpr float DOME_RADIUS = 378;
constexpr float DOME_FLATTENING = 3;

int solidskytexture, alphaskytexture;

using Layer = std::vector<uint32_t>;

bool HasStandardArea(const Texture& texture)
{
    // Compares the area, not the sides: any texture of 32768 texels is read as rows of 256.
    return int64_t(texture.width) * texture.height == SKY_WIDTH * LAYER_SIZE;
}

uint8_t SkyPixel(const Texture& texture, size_t x, size_t y)
{
    if (HasStandardArea(texture))
        return texture.pixels[y * SKY_WIDTH + x];
    // Picks the nearest texel. The division by LAYER_SIZE comes before the multiplication by the
    // width, so that it yields a whole row. In a texture of 512 by 256, x 255 and y 127 lead to
    // column 510 of row 254.
    return texture.pixels[y * texture.height / LAYER_SIZE * texture.width + x * texture.width / SKY_WIDTH];
}

// The left edge is 0 for the front half and LAYER_SIZE for the back half.
Layer CutLayer(const Texture& texture, int left, uint32_t hole_color)
{
    Layer layer(LAYER_TEXELS);
    for (int i = 0; i < LAYER_TEXELS; i++) {
        const uint8_t pixel = SkyPixel(texture, left + i % LAYER_SIZE, i / LAYER_SIZE);
        layer[i] = pixel == HOLE_INDEX ? hole_color : palette_rgba[pixel];
    }
    return layer;
}

uint32_t TransparentAverage(const Layer& layer)
{
    // Only three channels are filled, so the alpha stays 0 and the result is fully transparent. A
    // sum is at most 255 * 16384, which fits in 32 bits.
    uint32_t average = 0;
    for (int channel = 0; channel < 3; channel++) {
        uint32_t sum = 0;
        for (const uint32_t texel : layer)
            sum += TexelChannels(texel)[channel];
        average |= sum / LAYER_TEXELS << 8 * channel;
    }
    return average;
}

void UploadLayer(int& texnum, Layer& layer, int format)
{
    // Reserved on the first upload only. Later skies replace the image under the same number.
    if (!texnum)
        texnum = GL_ReserveTextures(1);
    GL_UploadSmooth(texnum, {layer.data(), LAYER_SIZE, LAYER_SIZE}, format);
}

void R_DrawSkyPolys(const Surface& face, float sky_scroll)
{
    for (const GLPoly* poly = face.polys; poly; poly = poly->next) {
        const GLPrimitive polygon(GL_POLYGON);
        for (const PolyVertex& vertex : poly->verts) {
            Vector3 direction = vertex.position - r_origin;
            // Stretching z before the vector is scaled to DOME_RADIUS flattens the dome. Straight
            // up gives an offset of 0, and a level view gives 378 texels, nearly three repeats.
            direction.z *= DOME_FLATTENING;
            direction *= DOME_RADIUS / VectorLength(direction);
            glTexCoord2f((sky_scroll + direction.x) / LAYER_SIZE, (sky_scroll + direction.y) / LAYER_SIZE);
            glVertex3fv(vertex.position.data());
        }
    }
}

// The faces of a chain from `first` up to, but not including, `end`.
void DrawLayers(const Surface& first, const Surface* end, double time)
{
    const auto draw_layer = [&](int texnum, double speed) {
        // Whole layers are dropped, which does not show in a repeating texture and keeps the float
        // precise as time grows. At 20 seconds and speed 8, 160 becomes 32.
        const float scroll = float(std::fmod(time * speed, LAYER_SIZE));
        GL_Bind(texnum);
        for (const Surface* face = &first; face != end; face = face->texturechain)
            R_DrawSkyPolys(*face, scroll);
    };

    GL_DisableMultitexture();
    draw_layer(solidskytexture, BACK_SPEED);
    // Switched on only after the back layer, which must cover what was there. It lasts to the end
    // of the function.
    const GLEnabled blending(GL_BLEND);
    draw_layer(alphaskytexture, FRONT_SPEED);
}

} // namespace

void R_InitSky(const Texture& texture)
{
    if (!HasStandardArea(texture)) {
        Con_DevPrintf("%cR_InitSky: ", CON_MARK_COLOURED);
        Con_DevPrintf("non-standard sky texture '%s' (%dx%d, should be 256x128)\n", texture.name, texture.width,
                      texture.height);
    }

    // The holes take the colour of what lies behind them, so that filtering gives the clouds no dark rim.
    Layer back = CutLayer(texture, LAYER_SIZE, palette_rgba[HOLE_INDEX]);
    // Needs the finished back layer, whose average colour fills the holes.
    Layer front = CutLayer(texture, 0, TransparentAverage(back));
    UploadLayer(solidskytexture, back, gl_solid_format);
    UploadLayer(alphaskytexture, front, gl_alpha_format);
}

void R_DrawBothSkyLayers(const Surface& face, double time)
{
    // Ending at the face's own successor draws this face alone, even when it is part of a chain.
    DrawLayers(face, face.texturechain, time);
}

void R_DrawSkyChain(const Surface& first)
{
    DrawLayers(first, nullptr, cl.time);
}
