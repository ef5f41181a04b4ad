// Text that several targets put into their seeds.
#pragma once

#include "target.h"

namespace fuzz {

constexpr const char* EXTREME_NUMERALS[] = {"nan",  "inf", "-inf", "3e38",       "-3e38",       "1e-38", "99999",
                                            "-999", "-1",  "0",    "2147483647", "-2147483648", "2",     "255"};

// Scripts that give the running engine's variables such values.
std::vector<std::string> ExtremeSettings();

// Those, a few uses of each command with and without a level, and all their names as words.
Seeds ConsoleSeeds();

} // namespace fuzz
