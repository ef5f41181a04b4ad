// 2-D drawing on the virtual screen: pictures, text, fills and the crosshair.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct Cvar;

struct Pic {
    int width, height; // in pixels of the virtual screen
    int texnum;
    float sl, tl, sh, th; // texture coordinates of the left, top, right and bottom edges
};

constexpr int CHARACTER_SIZE = 8;

extern Cvar crosshairalpha, crosshaircolor, crosshairsize;

void Draw_Init();

// Sets the projection and the state that every Draw_ call expects.
void GL_Set2D();

// Pictures live for the whole run, and a name is loaded only once. A missing one is fatal, so the result is never null.
const Pic* Draw_PicFromWad(const char* name);
const Pic* Draw_CachePic(const char* path);

// Returns whether anything was drawn. Only the low byte of the code counts.
bool Draw_Character(int x, int y, int code);
void Draw_String(int x, int y, std::string_view text);

// Filters the font linearly, which suits a virtual screen that is no whole fraction of the window.
// May be called before Draw_Init.
void Draw_SetSmoothFont(bool smooth);

// Pictures may leave the screen; they are clipped.
void Draw_Pic(int x, int y, const Pic* pic);
void Draw_AlphaPic(int x, int y, const Pic* pic, float alpha);
void Draw_SubPic(int x, int y, const Pic* pic, int source_x, int source_y, int width, int height);
void Draw_TransPic(int x, int y, const Pic* pic);

// Draws the setup menu's player, which `pic` must be, with each palette index replaced through the table.
void Draw_TransPicTranslate(int x, int y, const Pic* pic, std::span<const std::uint8_t, 256> translation);

// Shows the lowest `lines` rows of the background, which always stretches to the size of the virtual screen.
void Draw_ConsoleBackground(int lines);

void Draw_TileClear(int x, int y, int width, int height);
void Draw_Fill(int x, int y, int width, int height, int palette_index);
void Draw_FadeScreen();
void Draw_Crosshair();

// Shows the loading disc on the frame that is on screen; the next frame removes it. Needs gl_frontbuffer.
void Draw_BeginDisc();
