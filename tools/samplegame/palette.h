// The sample game's 256 colours, as ramps from dark to bright.
#pragma once

#include "gamedata/bytes.h"

// The first fourteen are the rows of 16 that players choose their colours from. The engine swaps Teal for the shirt's
// row and Amber for the trousers', and takes its particles from Grey, Moss, Crimson, Amber, Violet and Fire.
// The last three are fullbright: on a wall they glow in the dark.
enum class Ramp {
    Grey,
    Teal,
    Slate,
    Moss,
    Crimson,
    Sand,
    Amber,
    Rust,
    Timber,
    Violet,
    Clay,
    Jade,
    Brass,
    Azure,
    Fire,
    Spark,
    Signal
};

constexpr std::uint8_t COLOR_BLACK = 0;
constexpr std::uint8_t COLOR_WHITE = 254; // fullbright

// The palette index of a ramp's colour at a level from 0 (darkest) to 15 (brightest); others are clamped. This hides
// that the rows from Timber to Azure are stored backwards, and that Spark (cyan) and Signal (green) are shorter.
std::uint8_t Shade(Ramp ramp, int level);

// The same for a brightness from 0 to 1.
std::uint8_t Tone(Ramp ramp, float brightness);

// The file gfx/palette.lmp.
gamedata::Bytes WritePalette();
