// The sample game's 2-D art: the font, the status bar, the menus and the console's background.
#pragma once

#include "gamedata/pack.h"

// Adds gfx.wad and the pictures under gfx/.
void AddInterfaceArt(gamedata::Pack& pack);
