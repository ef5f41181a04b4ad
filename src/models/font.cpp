// The console font.

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "models/draw_parts.h"
#include "models/gl_scopes.h"
#include "models/texture_upload.h"
#include "models/textures.h"

#include <algorithm>
#include <vector>

// Keeps the font's pixels in draw_chars and draws text from a texture made from them.
// Draw_InitFont fills both and has to run before text is drawn; Draw_GlyphPixel reads the pixels,
// while Draw_Character and Draw_String use the texture. Until then char_texture is 0, and
// Draw_SetSmoothFont only stores the choice for Draw_InitFont to apply.
int char_texture;

namespace {

constexpr int GLYPHS_ACROSS = 16;
constexpr int SHEET_SIZE = GLYPHS_ACROSS * CHARACTER_SIZE;

std::array<uint8_t, SHEET_SIZE * SHEET_SIZE> draw_chars;
int smoothfont = 1;

void Draw_ApplySmoothFont()
{
    const int filter = smoothfont ? GL_LINEAR : GL_NEAREST;
    GL_BindForUpload(char_texture);
    GL_SetFilters(filter, filter);
}

void Draw_SmoothFont_f()
{
    if (Cmd_Argc() < 2) {
        Con_Printf("gl_smoothfont is %d\n", smoothfont);
        return;
    }
    smoothfont = COM_ParseInt(Cmd_Argv(1));
    Draw_ApplySmoothFont();
}

// A gap follows each row of glyphs, so that a smooth filter does not pick up the next row.
int UploadSpacedSheet()
{
    constexpr int ROW_BYTES = SHEET_SIZE * CHARACTER_SIZE;
    std::vector<uint8_t> spaced(2 * draw_chars.size());
    for (int row = 0; row < GLYPHS_ACROSS; row++)
        std::copy_n(&draw_chars[row * ROW_BYTES], ROW_BYTES, &spaced[2 * row * ROW_BYTES]);
    return GL_CacheTexture("charset", SHEET_SIZE, 2 * SHEET_SIZE, spaced.data(), TF_ALPHA);
}

// Masking the high bit makes 0x20 and 0xa0 both count as spaces. At a y of -8 the glyph lies
// wholly above the screen; the other edges are not tested.
bool IsVisible(int y, uint8_t code)
{
    return (code & 0x7f) != ' ' && y > -CHARACTER_SIZE;
}

// Needs the font bound and a quad list open. Code 65 is column 1, row 4, so its cell starts at
// (0.0625, 0.25). The cell is half as high as it is wide in texture terms, because the spaced
// sheet is twice as tall.
void Draw_CharQuad(int x, int y, uint8_t code)
{
    constexpr float CELL = 1.0f / GLYPHS_ACROSS;
    const int column = code % GLYPHS_ACROSS, row = code / GLYPHS_ACROSS;
    Draw_QuadCorners(ScreenRect::At(x, y, CHARACTER_SIZE, CHARACTER_SIZE),
                     ScreenRect::At(column * CELL, row * CELL, CELL, CELL / 2));
}

} // namespace

void Draw_InitFont()
{
    Cmd_AddCommand("gl_smoothfont", Draw_SmoothFont_f);

    const std::span<const uint8_t> lump = W_GetLumpData("conchars");
    // The copy below reads a fixed number of bytes, so a shorter lump would be read past its end.
    if (lump.size() < draw_chars.size())
        Sys_Error("Draw_InitFont: conchars is too short");
    std::replace_copy(lump.begin(), lump.begin() + draw_chars.size(), draw_chars.begin(), uint8_t(0),
                      TRANSPARENT_INDEX);
    char_texture = UploadSpacedSheet();
    Draw_ApplySmoothFont();
}

void Draw_SetSmoothFont(bool smooth)
{
    smoothfont = smooth;
    if (char_texture)
        Draw_ApplySmoothFont();
}

// Reads the unspaced sheet, so rows are not doubled here. Both x and y must be 0 to 7, or the
// pixel comes from another glyph.
uint8_t Draw_GlyphPixel(uint8_t code, int x, int y)
{
    const int column = code % GLYPHS_ACROSS, row = code / GLYPHS_ACROSS;
    return draw_chars[(row * CHARACTER_SIZE + y) * SHEET_SIZE + column * CHARACTER_SIZE + x];
}

bool Draw_Character(int x, int y, int code)
{
    if (!IsVisible(y, code))
        return false;
    GL_Bind(char_texture);
    const GLPrimitive quads(GL_QUADS);
    Draw_CharQuad(x, y, code);
    return true;
}

void Draw_String(int x, int y, std::string_view text)
{
    GL_Bind(char_texture);
    const GLPrimitive quads(GL_QUADS);
    for (const char code : text) {
        if (IsVisible(y, code))
            Draw_CharQuad(x, y, code);
        // A character that is not drawn still takes up its 8 pixels.
        x += CHARACTER_SIZE;
    }
}
