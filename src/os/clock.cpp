/*
 * Reads the monotonic clock in nanoseconds, derives milliseconds from it, and sleeps.
 */
#include "os/clock.h"

#include <algorithm>
#include <ctime>

namespace os {

int64_t Counter()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * COUNTER_FREQUENCY + now.tv_nsec;
}

uint32_t Milliseconds()
{
    return uint32_t(Counter() / (COUNTER_FREQUENCY / 1000));
}

void Sleep(int milliseconds)
{
    milliseconds = std::max(milliseconds, 0);
    // The nanoseconds must stay below a second: 1500 becomes 1 s and 500000000 ns.
    const timespec duration{milliseconds / 1000, milliseconds % 1000 * 1'000'000L};
    nanosleep(&duration, nullptr);
}

} // namespace os
