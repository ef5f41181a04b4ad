// Small pictures of things: weapons, ammunition, armour, items and the player's helmet.
#pragma once

#include "gamedata/wad.h"
#include "samplegame/interface/shapes.h"

namespace art {

struct Icon {
    const char* name; // of the lump, or of its family
    Pieces pieces;
};

// 24 by 16.
std::vector<Icon> WeaponIcons();        // each becomes a family of seven states
std::vector<Icon> SpecialWeaponIcons(); // of the second expansion pack: one state only

// 24 by 24.
std::vector<Icon> AmmunitionIcons();
std::vector<Icon> ArmorIcons();

// 16 by 16.
std::vector<Icon> ItemIcons();

// 24 by 24. `wounds` runs from 0 to 4.
Pieces Helmet(Ramp metal, Ramp visor, int wounds);

// The loading disc and the warning icons.
void AddIndicators(gamedata::Wad& wad);

} // namespace art
