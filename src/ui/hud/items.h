// The bits of cl.items that the expansion packs add or move.
#pragma once

#include "client/client.h"

constexpr int TARVENOR_MJOLNIR = 1 << 7;
constexpr int TARVENOR_PROXIMITY_GUN = 1 << 16;
constexpr int TARVENOR_LASER = 1 << 23;

// Each of these is the first of a run of bits, in the order of their pictures.
constexpr int TARVENOR_ITEMS = 1 << 24;
constexpr int PLENK_AMMUNITION = 1 << 7;
constexpr int PLENK_SPECIAL_WEAPONS = 1 << 12;
constexpr int PLENK_ARMOR = 1 << 23;
constexpr int PLENK_SPECIAL_AMMUNITION = 1 << 26;
constexpr int PLENK_ITEMS = 1 << 29;

// Whether the player has the item `index` places into the run that starts with `first`.
inline bool Sbar_Holds(int first, int index = 0)
{
    return (cl.items & (unsigned(first) << index)) != 0;
}
