// The texture manager: binds and uploads GL textures, and remembers uploads so that none is repeated.
#pragma once

#include "foundation/cvar.h"

#include <cstdint>
#include <span>

enum TextureFlags {
    TF_MIPMAP = 0x02,
    TF_ALPHA = 0x04, // TRANSPARENT_INDEX is see-through
    TF_WORLD = 0x80, // belongs to the current map; GL_FreeTextures deletes it
};

constexpr std::uint8_t TRANSPARENT_INDEX = 255;
constexpr std::uint8_t FIRST_FULLBRIGHT_INDEX = 224; // palette entries from here on glow in the dark

extern Cvar gl_nobind; // every bind takes the font instead, to show what texture changes cost

// Registers the texture variables and asks the driver for its limits.
void GL_InitTextures();

// Hands out `count` consecutive texture numbers, for good, and returns the first.
int GL_ReserveTextures(int count);

// Binds on the current unit, unless the texture is bound there already.
void GL_Bind(int texnum);
void GL_ForceNextBind();

// For changing a texture: unlike GL_Bind, it is not diverted by gl_nobind.
void GL_BindForUpload(int texnum);

enum class TextureUnit { Base, Lightmap };

extern bool mtexenabled; // the lightmap unit is texturing, and is the current unit

// These do nothing on a driver with one texture unit.
void GL_SelectTexture(TextureUnit unit);
void GL_EnableMultitexture();
void GL_DisableMultitexture();

// Returns the number of a texture made from width x height palette indices. The same identifier with the same content
// is not uploaded again, and with other content replaces the texture; an empty identifier always makes a new one.
// A dedicated server hands out numbers and uploads nothing.
int GL_CacheTexture(const char* identifier, int width, int height, const std::uint8_t* pixels, int flags);

// Deletes the textures flagged TF_WORLD.
void GL_FreeTextures();

bool GL_HasFullbrights(std::span<const std::uint8_t> pixels);

// Makes every pixel transparent that does not glow.
void GL_MakeFullbrightMask(std::span<std::uint8_t> pixels);
