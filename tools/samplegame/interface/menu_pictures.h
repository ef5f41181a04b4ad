// The pictures of the menus, the plaques and the screens between levels.
#pragma once

#include "samplegame/interface/shapes.h"

namespace art {

void AddMenuPictures(gamedata::Pack& pack);

// A framed ground for text, in the style of the menus' boxes.
Image Panel(int width, int height);

} // namespace art
