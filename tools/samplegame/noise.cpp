/*
 * Computes value noise: Speckle hashes a point and seed, Blotches blends the hashes at the four
 * corners of a cell, and Clouds adds up ever finer Blotches. Nothing is kept between calls, so
 * equal arguments give equal values.
 */
#include "samplegame/noise.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace {

constexpr int OCTAVES = 4;

float Ease(int offset, int size)
{
    const float t = float(offset) / float(size);
    return t * t * (3 - 2 * t);
}

float Blotches(int x, int y, int size, int period, int seed)
{
    // The second modulo brings in negative coordinates: with a period of 32, -1 becomes 31.
    x = (x % period + period) % period;
    y = (y % period + period) % period;
    const int cells = period / size;
    const auto corner = [&](int right, int down) {
        return Speckle((x / size + right) % cells, (y / size + down) % cells, seed);
    };
    const float across = Ease(x % size, size);
    return std::lerp(std::lerp(corner(0, 0), corner(1, 0), across), std::lerp(corner(0, 1), corner(1, 1), across),
                     Ease(y % size, size));
}

} // namespace

float Speckle(int x, int y, int seed)
{
    std::uint64_t state = 1;
    for (const int part : {x, y, seed, x}) {
        state = (state + std::uint32_t(part)) * 0xb7e151628aed2a6bu;
        state ^= state >> 29;
    }
    return float(state >> 16 & 0xffff) / 0xffff - 0.5f;
}

float Clouds(int x, int y, int size, int period, int seed)
{
    // The weights 0.55, 0.25, 0.114 and 0.052 add up to about 0.97, which keeps the sum within
    // -0.5..0.5.
    float sum = 0, weight = 0.55f;
    for (int octave = 0; octave < OCTAVES && size > 0; ++octave, size /= 2, weight /= 2.2f)
        sum += weight * Blotches(x, y, size, period, seed + octave);
    return sum;
}
