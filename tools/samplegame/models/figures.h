// The two models that walk.
#pragma once

#include "gamedata/bytes.h"

gamedata::Bytes PlayerModel();
gamedata::Bytes WardenModel();
