// The two pictures that fill large parts of the screen.
#pragma once

#include "samplegame/interface/shapes.h"

namespace art {

// A fortress by night, dark enough for text to be read on it.
Image ConsoleBackground();

// The pattern around a shrunken view and beside the status bar.
Image BorderTile();

} // namespace art
