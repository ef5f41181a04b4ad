// Which of the machine's addresses to call its own.
#pragma once

#include <cstdint>
#include <span>

// The rule of dedicated servers and "-oldnet": the first, unless that is invalid. The list is not empty.
std::uint32_t WINS_ChooseFirstAddress(std::span<const std::uint32_t> addresses);

// The one of the best class among the first three, the later of equals. The list is not empty.
std::uint32_t WINS_ChooseBestAddress(std::span<const std::uint32_t> addresses);
