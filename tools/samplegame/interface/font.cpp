#include "samplegame/interface/font.h"

#include "samplegame/interface/glyph_sheet.h"

namespace art {

namespace {

constexpr int CELL = 8;
constexpr int GLYPHS_PER_ROW = 16;
constexpr int UPPER_HALF = 128;

bool IsInk(int code, int x, int y)
{
    constexpr int PITCH = SHEET_GLYPH_WIDTH + 1;
    if (x < 0 || x >= SHEET_GLYPH_WIDTH || y < 0)
        return false;
    const int line = code / GLYPHS_PER_ROW * CELL + y;
    return GLYPH_SHEET.at(1 + (line * GLYPHS_PER_ROW + code % GLYPHS_PER_ROW) * PITCH + x) == '#';
}

// The shadow keeps text legible over a bright wall. It is not black, since colour 0 is the font's clear one.
Image SheetGlyph(int code, Ramp ramp)
{
    return Image::Paint(CELL, CELL, [&](int x, int y) {
        if (IsInk(code, x, y))
            return Shade(ramp, 15 - y / 2);
        const bool shadow = IsInk(code, x - 1, y - 1) || IsInk(code, x - 1, y) || IsInk(code, x, y - 1);
        return shadow ? Shade(Ramp::Grey, 1) : gamedata::TRANSPARENT_INDEX;
    });
}

Image PieceGlyph(const Piece& piece)
{
    Image image = Blank(CELL, CELL);
    Raise(image, piece);
    return image;
}

// The left end, a middle piece or the right end of a bar.
Image BarGlyph(int part, float thickness, Ramp ramp, float brightness)
{
    const float left = part == 0 ? 3 : -CELL;
    const float right = part == 2 ? 5 : 2 * CELL;
    return PieceGlyph({Box(left, 4 - thickness / 2, right - left, thickness, 1), ramp, brightness});
}

// One of the three by three cells of a frame, in reading order. The server's banner mixes the font's two halves, so
// these look the same in both.
Image FrameGlyph(int cell)
{
    const int column = cell % 3, row = cell / 3;
    const float x = float(-CELL * column), y = float(-CELL * row);
    return PieceGlyph({Box(x + 2, y + 2, 20, 20, 2) - Box(x + 4, y + 4, 16, 16), Ramp::Brass});
}

Image Glyph(int code)
{
    constexpr int FRAME = 1, BULLET = 5, SMALL_DIGITS = 16, BAR = 29, SLIDER = 128, KNOB = 131;

    if (code >= SLIDER && code < KNOB)
        return BarGlyph(code - SLIDER, 4, Ramp::Slate, 0.45f);
    if (code == KNOB)
        return PieceGlyph({Box(1, 0, 6, 8, 2), Ramp::Amber, 0.75f});

    // The engine stamps its version on the console's background by moving the grey glyphs to the amber ramp.
    const int shape = code % UPPER_HALF;
    const Ramp ramp = code >= UPPER_HALF ? Ramp::Amber : Ramp::Grey;
    if (shape >= FRAME && shape < FRAME + 9 && shape != BULLET)
        return FrameGlyph(shape - FRAME);
    if (shape >= BAR && shape < BAR + 3)
        return BarGlyph(shape - BAR, 2, ramp, 0.6f);
    return SheetGlyph(shape, code >= SMALL_DIGITS && code < BAR ? Ramp::Teal : ramp);
}

} // namespace

Image FontSheet()
{
    Image sheet(GLYPHS_PER_ROW * CELL, GLYPHS_PER_ROW * CELL);
    for (int code = 0; code < 2 * UPPER_HALF; ++code)
        sheet.Draw(code % GLYPHS_PER_ROW * CELL, code / GLYPHS_PER_ROW * CELL, Glyph(code));
    return sheet;
}

void DrawText(Image& image, int x, int y, std::string_view text, Ramp ramp)
{
    for (const char character : text) {
        image.Draw(x, y, SheetGlyph(character, ramp));
        x += CELL;
    }
}

} // namespace art
