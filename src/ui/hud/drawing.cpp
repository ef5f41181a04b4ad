/*
 * Turns status bar coordinates into screen coordinates and draws pictures, text, numbers and
 * colour bars there. The functions that take bar coordinates pass them through Sbar_X and Sbar_Y,
 * while Sbar_IntermissionNumber and Sbar_DrawColors use screen coordinates as they are.
 */
#include "ui/hud/drawing.h"

#include "client/client.h"
#include "foundation/text.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/hud/pictures.h"
#include "ui/status_bar.h"

namespace {

constexpr int BIG_DIGIT_WIDTH = 24;

void DrawBigNumber(int x, int y, int number, int digits, const DigitPics& pics)
{
    std::string_view text = COM_FormatTemp("%*i", digits, number);
    // The format pads to `digits` but does not cut: in a field of 3, 1234 becomes 234, and 7 keeps
    // two blanks that only move x.
    text.remove_prefix(text.size() - digits);
    for (const char character : text) {
        if (character != ' ')
            Draw_TransPic(x, y, character == '-' ? pics.minus : pics.digits[character - '0']);
        x += BIG_DIGIT_WIDTH;
    }
}

// The middle of the palette row that starts at `row_start`.
int Sbar_ColorForMap(int row_start)
{
    return row_start + 8;
}

} // namespace

int Sbar_X(int x)
{
    return cl.gametype == GAME_DEATHMATCH ? x : x + (vid.width - SBAR_WIDTH) / 2;
}

int Sbar_Y(int y)
{
    return y + vid.height - SBAR_HEIGHT;
}

void Sbar_DrawPic(int x, int y, const Pic* pic)
{
    Draw_Pic(Sbar_X(x), Sbar_Y(y), pic);
}

void Sbar_DrawAlphaPic(int x, int y, const Pic* pic)
{
    Draw_AlphaPic(Sbar_X(x), Sbar_Y(y), pic, cl_sbar.value);
}

void Sbar_DrawString(int x, int y, std::string_view text)
{
    Draw_String(Sbar_X(x), Sbar_Y(y), text);
}

void Sbar_DrawNum(int x, int y, int number, int digits, bool warning)
{
    DrawBigNumber(Sbar_X(x), Sbar_Y(y), number, digits, warning ? sbar_pics.warning_numbers : sbar_pics.numbers);
}

void Sbar_IntermissionNumber(int x, int y, int number, int digits)
{
    DrawBigNumber(x, y, number, digits, sbar_pics.numbers);
}

std::string_view Sbar_CounterText(int count)
{
    // The padding makes sure of three characters; of 1234 the first three are kept.
    return {COM_FormatTemp("%3i", count), 3};
}

void Sbar_DrawColors(int x, int y, int width, int top_height, int bottom_height, int colors)
{
    // Colours of 0x4d give 0x40 + 8 = 72 on top and 0xd0 + 8 = 216 below.
    Draw_Fill(x, y, width, top_height, Sbar_ColorForMap(colors & 0xf0));
    Draw_Fill(x, y + top_height, width, bottom_height, Sbar_ColorForMap((colors & 0x0f) << 4));
}
