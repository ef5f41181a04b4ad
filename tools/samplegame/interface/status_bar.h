// The status bar's pictures, those of both expansion packs included.
#pragma once

#include "gamedata/wad.h"

namespace art {

void AddStatusBar(gamedata::Wad& wad);

} // namespace art
