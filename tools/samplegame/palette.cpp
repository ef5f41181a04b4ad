/*
 * Turns a ramp and a brightness into a palette index, and writes the palette that those indices
 * refer to. Both sides go through the same table and RampLayout::IndexOf, so a change to a ramp's
 * place or direction reaches them together. Textures, skins and sprites hold indices only, and so
 * must be made with the same table as the palette.
 */
#include "samplegame/palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int LEVELS = 16;

// The engine brightens its palette by this power; the colours below are those that reach the screen.
constexpr float ENGINE_GAMMA = 0.7f;

// A ramp bends through three colours, so that its shadows can be cooler than its highlights.
struct RampLayout {
    int first, count;
    Vector3 dark, middle, bright;

    bool Backwards() const { return first >= 128 && first < 224; }
    int IndexOf(int step) const { return first + (Backwards() ? count - 1 - step : step); }
    Vector3 ColorOf(int step) const
    {
        const float t = float(step) / float(count - 1);
        // A parabola that is dark at t = 0, middle at 0.5 and bright at 1. In between a weight can
        // be negative, such as -0.125 for bright at t = 0.25, so the result may need clamping.
        return dark * ((1 - t) * (1 - 2 * t)) + middle * (4 * t * (1 - t)) + bright * (t * (2 * t - 1));
    }
};

// Indexed by Ramp, so the order must match the enum. The ramps fill 0 to 253 without a gap;
// COLOR_WHITE follows at 254.
constexpr RampLayout RAMPS[] = {
    {0, 16, {0, 0, 0}, {122, 122, 126}, {244, 244, 240}},      // Grey
    {16, 16, {6, 18, 26}, {30, 118, 130}, {150, 232, 224}},    // Teal
    {32, 16, {12, 13, 22}, {88, 100, 124}, {196, 208, 224}},   // Slate
    {48, 16, {10, 18, 12}, {78, 116, 50}, {194, 218, 124}},    // Moss
    {64, 16, {40, 6, 12}, {168, 32, 36}, {252, 136, 112}},     // Crimson
    {80, 16, {28, 20, 22}, {150, 122, 94}, {250, 232, 194}},   // Sand
    {96, 16, {36, 14, 6}, {204, 116, 22}, {255, 238, 140}},    // Amber
    {112, 16, {26, 12, 14}, {140, 72, 48}, {238, 170, 120}},   // Rust
    {128, 16, {16, 11, 10}, {100, 68, 44}, {196, 156, 108}},   // Timber
    {144, 16, {18, 10, 34}, {112, 66, 160}, {226, 186, 246}},  // Violet
    {160, 16, {40, 22, 34}, {184, 108, 108}, {255, 214, 184}}, // Clay
    {176, 16, {8, 22, 20}, {58, 132, 106}, {176, 236, 200}},   // Jade
    {192, 16, {26, 18, 8}, {158, 122, 48}, {255, 236, 160}},   // Brass
    {208, 16, {10, 16, 48}, {62, 110, 190}, {196, 226, 255}},  // Azure
    {224, 16, {120, 14, 4}, {250, 128, 20}, {255, 250, 196}},  // Fire
    {240, 10, {16, 70, 130}, {60, 196, 236}, {228, 255, 255}}, // Spark
    {250, 4, {24, 110, 40}, {80, 208, 80}, {190, 255, 170}},   // Signal
};

} // namespace

std::uint8_t Tone(Ramp ramp, float brightness)
{
    const RampLayout& layout = RAMPS[int(ramp)];
    // Timber at 0.75 is step 11 of 0 to 15, and as its row is backwards that is index 132. Spark
    // has ten colours, so there 0.75 is step 7, index 247.
    return std::uint8_t(layout.IndexOf(int(std::lround(std::clamp(brightness, 0.0f, 1.0f) * float(layout.count - 1)))));
}

std::uint8_t Shade(Ramp ramp, int level)
{
    return Tone(ramp, float(level) / (LEVELS - 1));
}

gamedata::Bytes WritePalette()
{
    gamedata::Bytes file(256 * 3);
    const auto set = [&](int index, const Vector3& color) {
        for (int channel = 0; channel < 3; ++channel) {
            const float shown = std::clamp(color[channel] / 255, 0.0f, 1.0f);
            // The inverse of the engine's power, so that the two cancel out: 128 is stored as 95
            // and shown as 128 again.
            file[index * 3 + channel] = std::uint8_t(std::lround(255 * std::pow(shown, 1 / ENGINE_GAMMA)));
        }
    };
    for (const RampLayout& ramp : RAMPS)
        for (int step = 0; step < ramp.count; ++step)
            set(ramp.IndexOf(step), ramp.ColorOf(step));
    set(COLOR_WHITE, {255, 255, 255});
    return file;
}
