// Monotonic time and sleeping.
#pragma once

#include <cstdint>

namespace os {

constexpr int64_t COUNTER_FREQUENCY = 1'000'000'000;

int64_t Counter();
uint32_t Milliseconds(); // wraps round after 49 days

// A signal ends the sleep early.
void Sleep(int milliseconds);

} // namespace os
