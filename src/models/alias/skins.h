// The skins of an alias model: read, cleaned of their background, and uploaded.
#pragma once

#include "models/loader.h"

#include <vector>

using SkinPixels = std::vector<uint8_t>;

// Fills in the header's texture numbers, and returns the first picture of each skin.
std::vector<SkinPixels> Mod_LoadAllSkins(const Model& model, ByteReader& file, AliasHeader& header);

// Replaces the background, which is what has the top left pixel's colour and joins it, with the colours that border
// on it. Filtering would otherwise bleed the background into the edges of the skin.
void Mod_FloodFillSkin(std::span<uint8_t> pixels, int width);
