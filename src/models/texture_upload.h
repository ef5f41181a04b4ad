// Turns palette pictures into GL texture images: scaling, mip levels and filters.
#pragma once

#include "foundation/cvar.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int gl_solid_format = 3; // internal formats, as component counts
constexpr int gl_alpha_format = 4;

extern Cvar gl_picmip;    // halvings of every upload
extern int gl_max_size;   // the longest side that the driver takes
extern int gl_filter_min; // of textures with mip levels
extern int gl_filter_max; // also minifies textures without

struct IndexedImage {
    const std::uint8_t* pixels;
    int width, height;
};

struct RgbaImage {
    std::uint32_t* texels;
    int width, height;
};

// Red, green, blue and alpha of a texel.
constexpr std::array<std::uint8_t, 4> TexelChannels(std::uint32_t texel)
{
    return {std::uint8_t(texel), std::uint8_t(texel >> 8), std::uint8_t(texel >> 16), std::uint8_t(texel >> 24)};
}

// A side after as many halvings as the variable says; at least 1.
int GL_ShrinkSide(int side, const Cvar& halvings);

// Fills the destination with the nearest pixels of the source, each looked up in `colors`.
void GL_ResampleTexture(IndexedImage source, std::span<const std::uint32_t, 256> colors, RgbaImage destination);

// Uploads to the texture that is bound, scaled to powers of two. Takes TextureFlags.
void GL_Upload8(IndexedImage source, int flags);

// Binds the texture and gives it the image as it is: filtered linearly, without mip levels.
void GL_UploadSmooth(int texnum, RgbaImage image, int internal_format);

// Sets both filters of the texture that is bound.
void GL_SetFilters(int minify, int magnify);
