// The console font: 256 glyphs of 8 by 8, the upper half in a second colour.
#pragma once

#include "samplegame/interface/shapes.h"

namespace art {

// All glyphs, sixteen to a row, on colour 0.
Image FontSheet();

void DrawText(Image& image, int x, int y, std::string_view text, Ramp ramp);

} // namespace art
