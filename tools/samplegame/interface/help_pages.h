// The six pictures of the help menu.
#pragma once

#include "gamedata/pack.h"

namespace art {

void AddHelpPages(gamedata::Pack& pack);

} // namespace art
