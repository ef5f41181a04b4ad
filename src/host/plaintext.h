// The game's character set as printable text, for terminals and text files.
#pragma once

#include <array>

extern const std::array<char, 256> plaintext_table;
