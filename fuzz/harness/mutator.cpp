// An input takes milliseconds, too long to come upon a NaN by chance. Half of all mutations therefore put an extreme
// number in the place of another, binary or written out.

#include "foundation/random.h"
#include "words.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

constexpr uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// clang-format off
constexpr uint32_t EXTREME_WORDS[] = {
    0, 1, 2, 0xff, 0x7fff, 0x8000, 0xffff, 0x10000, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff,
    Bits(NAN), Bits(INFINITY), Bits(-INFINITY), Bits(3e38f), Bits(-3e38f), Bits(1e19f), Bits(3e9f), Bits(-3e9f),
    Bits(1e6f), Bits(-1), Bits(1e-30f),
};
// clang-format on

class Dice {
public:
    explicit Dice(unsigned seed) : random_(seed) {}

    size_t Below(size_t limit)
    {
        const size_t high = random_.Next();
        return (high * (RANDOM_MAX + 1) + random_.Next()) % limit;
    }

    auto OneOf(const auto& choices) { return choices[Below(std::size(choices))]; }

private:
    RandomGenerator random_;
};

// Nothing moves, so the offsets in a file stay right.
void OverwriteField(uint8_t* data, size_t size, Dice& dice)
{
    const size_t width = dice.OneOf(std::array{1, 2, 4, 4});
    const size_t alignment = dice.Below(4) ? width : 1;
    const uint32_t word = dice.OneOf(EXTREME_WORDS);
    std::memcpy(data + dice.Below(size - width + 1) / alignment * alignment, &word, width);
}

size_t ReplaceNumeral(uint8_t* data, size_t size, size_t max_size, Dice& dice)
{
    constexpr const char* NUMERAL = "-.0123456789";

    std::string text(data, data + size);
    const size_t inside = text.find_first_of(NUMERAL, dice.Below(size));
    if (inside == text.npos)
        return size;
    const size_t start = text.find_last_not_of(NUMERAL, inside) + 1;
    text.replace(start, text.find_first_not_of(NUMERAL, inside) - start, dice.OneOf(fuzz::EXTREME_NUMERALS));
    return text.copy(reinterpret_cast<char*>(data), max_size);
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned seed)
{
    Dice dice(seed);
    if (size < sizeof(uint32_t) || dice.Below(2))
        return LLVMFuzzerMutate(data, size, max_size);

    const bool mostly_text = size_t(std::count(data, data + size, 0)) < size / 16;
    if (mostly_text)
        return ReplaceNumeral(data, size, max_size, dice);
    OverwriteField(data, size, dice);
    return size;
}
