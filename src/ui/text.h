// The 2-D font beyond plain letters: its special glyphs and its second colour.
#pragma once

#include <string_view>

enum Glyph {
    GLYPH_TEXT_CURSOR = 10, // this one and the next take turns
    GLYPH_MENU_CURSOR = 12, // likewise
    GLYPH_LEFT_BRACKET = 16,
    GLYPH_RIGHT_BRACKET,
    GLYPH_SMALL_ZERO, // the other nine digits follow
    GLYPH_SLIDER_LEFT = 128,
    GLYPH_SLIDER_TRACK,
    GLYPH_SLIDER_RIGHT,
    GLYPH_SLIDER_KNOB,
};

// Added to a character, selects its twin in the alternate colour.
constexpr int ALT_COLOR = 128;

// `glyph` or the one after it, changing four times a second.
int UI_Blink(Glyph glyph);

int UI_TextWidth(std::string_view text);

void UI_DrawAltString(int x, int y, std::string_view text);

// Draws a number's text in the small digits; blanks only take up room.
void UI_DrawSmallDigits(int x, int y, std::string_view digits);
