/*
 * Scales palette pictures to sides that GL takes, turns them into RGBA and uploads them to the
 * bound texture. GL_Upload8 settles empty pictures and the need for alpha, then GL_LoadTexture
 * resamples into upload_buffer and shrinks that same image for each mip level. The buffer is
 * shared, so one upload must finish before the next starts. GL_UploadSmooth goes round all this
 * and sends its image unscaled.
 */
#include "models/texture_upload.h"

#include "foundation/math.h"
#include "foundation/system.h"
#include "models/textures.h"
#include "platform/gl.h"
#include "platform/palette.h"

#include <algorithm>
#include <bit>

Cvar gl_picmip{.name = "gl_picmip", .string = "0", .archive = true};
int gl_max_size = 1024;
int gl_filter_min = GL_LINEAR_MIPMAP_NEAREST;
int gl_filter_max = GL_LINEAR;

namespace {

// Equal to 1024 x 512, so a 1024 x 1024 image is refused even where the driver would take it.
constexpr int MAX_UPLOAD_TEXELS = 0x80000;

uint32_t upload_buffer[MAX_UPLOAD_TEXELS];

// Rounds up, then applies gl_picmip, then the driver's limit: 300 becomes 512, and with a
// gl_picmip of 1, 256.
int UploadedSide(int side)
{
    // The largest power of two that an int holds; rounding up a longer side would go past it.
    constexpr int LARGEST_POWER = 1 << 30;
    const int power_of_two = int(std::bit_ceil(unsigned(std::min(side, LARGEST_POWER))));
    return std::min(GL_ShrinkSide(power_of_two, gl_picmip), gl_max_size);
}

uint32_t AverageTexel(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // Two channels at a time: the gap between them takes the carry.
    constexpr uint32_t ALTERNATE = 0x00ff00ff;
    const auto average = [&](int shift) {
        // Shifting down before adding leaves room above the top channel. Four channels sum to at
        // most 1020, which needs ten bits.
        const auto part = [&](uint32_t texel) { return (texel >> shift) & ALTERNATE; };
        return (((part(a) + part(b) + part(c) + part(d)) >> 2) & ALTERNATE) << shift;
    };
    return average(0) | average(8);
}

// Halves the image in place. One that is a single texel thick keeps its first half.
void GL_MipMap(RgbaImage& image)
{
    // Writing over the source works because one texel is written for every four read, so `out`
    // never overtakes the reading.
    uint32_t* out = image.texels;
    for (int y = 0; y + 1 < image.height; y += 2) {
        const uint32_t* upper = image.texels + y * image.width;
        const uint32_t* lower = upper + image.width;
        for (int x = 0; x + 1 < image.width; x += 2)
            *out++ = AverageTexel(upper[x], upper[x + 1], lower[x], lower[x + 1]);
    }
    image.width = std::max(image.width / 2, 1);
    image.height = std::max(image.height / 2, 1);
}

void UploadLevel(int level, const RgbaImage& image, int internal_format)
{
    glTexImage2D(GL_TEXTURE_2D, level, internal_format, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.texels);
}

void GL_LoadTexture(IndexedImage source, int flags)
{
    RgbaImage image = {upload_buffer, UploadedSide(source.width), UploadedSide(source.height)};
    if (int64_t(image.width) * image.height > MAX_UPLOAD_TEXELS)
        Sys_Error("GL_LoadTexture: too big");

    const int format = flags & TF_ALPHA ? gl_alpha_format : gl_solid_format;
    const bool mipmap = flags & TF_MIPMAP;
    GL_ResampleTexture(source, palette_rgba, image);
    UploadLevel(0, image, format);
    // Goes on until both sides are 1: an 8 x 2 image is followed by 4 x 1, 2 x 1 and 1 x 1.
    for (int level = 1; mipmap && (image.width > 1 || image.height > 1); level++) {
        GL_MipMap(image);
        UploadLevel(level, image, format);
    }
    // Without mip levels the minifying filter must be one that uses none, or GL treats the texture
    // as incomplete.
    GL_SetFilters(mipmap ? gl_filter_min : gl_filter_max, gl_filter_max);
}

} // namespace

int GL_ShrinkSide(int side, const Cvar& halvings)
{
    // The clamp stops a negative value from enlarging and keeps the shift within the width of an
    // int.
    return std::max(side >> std::clamp(FloatToInt(halvings.value), 0, 30), 1);
}

void GL_ResampleTexture(IndexedImage source, std::span<const uint32_t, 256> colors, RgbaImage destination)
{
    constexpr int FRACTION_BITS = 16;
    const int64_t step = (int64_t(source.width) << FRACTION_BITS) / destination.width;
    uint32_t* out = destination.texels;
    for (int64_t y = 0; y < destination.height; y++) {
        // Multiplies before it divides: row 5 of 8, from a source 4 high, is 5 * 4 / 8 = 2.
        const uint8_t* row = source.pixels + y * source.height / destination.height * source.width;
        // Starts half a step in, to sample the middle of each texel. Widening 4 to 8 gives a step
        // of 0.5 and a start of 0.25, so the columns run 0, 0, 1, 1 and so on.
        int64_t column = step / 2;
        for (int x = 0; x < destination.width; x++, column += step)
            *out++ = colors[row[column >> FRACTION_BITS]];
    }
}

void GL_Upload8(IndexedImage source, int flags)
{
    // An empty picture becomes a single pixel of TRANSPARENT_INDEX, so the texture still gets an
    // image.
    if (source.width <= 0 || source.height <= 0)
        return GL_LoadTexture({&TRANSPARENT_INDEX, 1, 1}, flags);

    const std::span pixels(source.pixels, size_t(source.width) * size_t(source.height));
    if (flags & TF_ALPHA) {
        // Nothing is see-through, so the solid format will do.
        if (std::find(pixels.begin(), pixels.end(), TRANSPARENT_INDEX) == pixels.end())
            flags &= ~TF_ALPHA;
    } else if (pixels.size() % 4 != 0) {
        // Only pictures not flagged TF_ALPHA are held to this: 6 x 2 passes, 6 x 3 does not.
        Sys_Error("GL_Upload8: s&3");
    }
    GL_LoadTexture(source, flags);
}

void GL_UploadSmooth(int texnum, RgbaImage image, int internal_format)
{
    GL_BindForUpload(texnum);
    UploadLevel(0, image, internal_format);
    GL_SetFilters(GL_LINEAR, GL_LINEAR);
}

void GL_SetFilters(int minify, int magnify)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
}
