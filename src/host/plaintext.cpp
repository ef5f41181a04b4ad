#include "host/plaintext.h"

#include <string_view>

namespace {

constexpr std::array<char, 256> Host_InitPlaintextTable()
{
    constexpr std::string_view CONTROL_GLYPHS("\0.###.###\t\n# \r..[]0123456789.<->", 32);
    constexpr int ALTERNATE_FONT = 128;

    std::array<char, 256> table{};
    for (int glyph = 0; glyph < ALTERNATE_FONT; glyph++)
        table[glyph] = table[glyph + ALTERNATE_FONT] = glyph < ' ' ? CONTROL_GLYPHS[glyph] : char(glyph);

    // Where the alternate half has pictures of its own: the pieces of a slider, and an arrow.
    table[128] = '(';
    table[129] = '=';
    table[130] = ')';
    table[131] = '*';
    table[141] = '>';
    return table;
}

} // namespace

constexpr std::array<char, 256> plaintext_table = Host_InitPlaintextTable();
