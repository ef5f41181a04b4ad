/*
 * Draws text in the 2-D font one fixed-width cell at a time, and picks blinking glyphs by the
 * clock.
 */
#include "ui/text.h"

#include "foundation/math.h"
#include "host/host.h"
#include "models/draw.h"

int UI_Blink(Glyph glyph)
{
    // At realtime 1.3 the product is 5.2; the 5 is odd, so the second glyph shows.
    return glyph + (FloatToInt(realtime * 4) & 1);
}

int UI_TextWidth(std::string_view text)
{
    return int(text.size()) * CHARACTER_SIZE;
}

void UI_DrawAltString(int x, int y, std::string_view text)
{
    for (const char character : text) {
        Draw_Character(x, y, character + ALT_COLOR);
        x += CHARACTER_SIZE;
    }
}

void UI_DrawSmallDigits(int x, int y, std::string_view digits)
{
    for (const char digit : digits) {
        if (digit != ' ')
            Draw_Character(x, y, digit - '0' + GLYPH_SMALL_ZERO);
        x += CHARACTER_SIZE;
    }
}
