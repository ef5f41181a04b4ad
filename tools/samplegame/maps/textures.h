// The wall textures that both maps draw from.
#pragma once

#include "gamedata/map_builder.h"

// The engine reflects in the texture of this name.
constexpr const char* MIRROR_TEXTURE = "window02_1";

void AddTextures(gamedata::MapBuilder& map);
