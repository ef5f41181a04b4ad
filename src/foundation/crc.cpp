/*
 * Computes a 16-bit checksum byte by byte, with a table built at compile time that replaces eight
 * shifts by one look-up.
 */
#include "foundation/crc.h"

#include <array>

namespace {

constexpr uint16_t POLYNOMIAL = 0x1021;

constexpr auto crc_table = [] {
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); byte++) {
        unsigned remainder = byte << 8;
        // Bits above the sixteenth pile up harmlessly: the test looks at bit 15 only, and the cast
        // below drops them.
        for (int bit = 0; bit < 8; bit++)
            remainder = (remainder << 1) ^ (remainder & 0x8000 ? POLYNOMIAL : 0);
        table[byte] = uint16_t(remainder);
    }
    return table;
}();

} // namespace

void CRC_Init(uint16_t& crc)
{
    crc = 0xffff;
}

void CRC_ProcessByte(uint16_t& crc, uint8_t byte)
{
    crc = uint16_t((crc << 8) ^ crc_table[(crc >> 8) ^ byte]);
}

uint16_t CRC_Block(std::span<const uint8_t> data)
{
    uint16_t crc = 0;
    CRC_Init(crc);
    for (const uint8_t byte : data)
        CRC_ProcessByte(crc, byte);
    return crc;
}
