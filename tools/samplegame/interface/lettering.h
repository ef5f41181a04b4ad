// Large capitals and digits of any size, drawn as strokes with cut corners.
#pragma once

#include "samplegame/interface/shapes.h"

namespace art {

struct Lettering {
    float width, height; // of a letter, between the middles of its strokes
    float thickness;
    Ramp ramp;
    float brightness = 1; // at the top; the bottom is darker

    int WidthOf(std::string_view text) const;

    // (x, y) is the left end of the text's middle line.
    void Draw(Image& image, int x, int y, std::string_view text) const;
    void DrawCentered(Image& image, int y, std::string_view text) const;

private:
    int Advance(char letter) const;
    void DrawLetter(Image& image, int x, int y, char letter) const;
};

} // namespace art
