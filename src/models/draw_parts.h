// What the files behind draw.h share with each other.
#pragma once

#include "foundation/wad.h"
#include "models/draw.h"

struct ScreenRect {
    float left, top, right, bottom;

    static ScreenRect At(float x, float y, float width, float height) { return {x, y, x + width, y + height}; }
};

constexpr ScreenRect WHOLE_TEXTURE = {0, 0, 1, 1};

// The four corners of a rectangle, for a quad list that is open.
void Draw_QuadCorners(const ScreenRect& place, const ScreenRect& coordinates);

// One rectangle in the current colour and texture.
void Draw_Quad(const ScreenRect& place, const ScreenRect& coordinates = WHOLE_TEXTURE);

extern int char_texture;

void Draw_InitFont();
void Draw_InitConback();
void Draw_InitPictures();
void Draw_InitCrosshair();

// The palette index of a pixel of a character.
std::uint8_t Draw_GlyphPixel(std::uint8_t code, int x, int y);

// A ".lmp" file, valid until the next temporary load; nothing when it is missing or damaged.
std::optional<PicData> Draw_LoadPictureFile(const char* path);
