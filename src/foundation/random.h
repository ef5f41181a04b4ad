// Random numbers from 0 to RANDOM_MAX.
#pragma once

#include <cstdint>

constexpr int RANDOM_MAX = 32767;

// For whoever needs a sequence that disturbs nobody else's.
class RandomGenerator {
public:
    explicit constexpr RandomGenerator(uint32_t seed) : state_(seed) {}

    // A counter, scrambled: neighbouring seeds give unrelated sequences.
    constexpr int Next()
    {
        state_ += 0x9e3779b97f4a7c15;
        uint64_t mixed = state_;
        for (int round = 0; round < 2; round++)
            mixed = (mixed ^ (mixed >> 32)) * 0xd6e8feb86659fd93;
        return int(mixed >> 49);
    }

private:
    uint64_t state_;
};

// The generator that the whole engine shares. Every run starts with the same sequence.
inline constinit RandomGenerator com_random(1);

inline int COM_Random()
{
    return com_random.Next();
}
