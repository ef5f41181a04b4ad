// Player skins in each player's own shirt and trouser colours.
#pragma once

#include <array>
#include <cstdint>

// The palette translation for a colour byte: the shirt in the high nibble, the trousers in the low one.
std::array<std::uint8_t, 256> R_PlayerTranslation(int colors);

void R_InitPlayerSkins();

// Brings the texture of a player slot (counted from 0) up to date with its colours and skin number.
void R_TranslatePlayerSkin(int slot);

int R_PlayerTexture(int slot);
