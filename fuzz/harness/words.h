// Text that several targets put into their seeds.
#pragma once

namespace fuzz {

constexpr const char* EXTREME_NUMERALS[] = {"nan",  "inf", "-inf", "3e38",       "-3e38",       "1e-38", "99999",
                                            "-999", "-1",  "0",    "2147483647", "-2147483648", "2",     "255"};

} // namespace fuzz
