/*
 * Measures time from the first reading, by the fine counter or, with "-nohwtimer", by the
 * millisecond timer.
 */
#include "sys/clock.h"

#include "foundation/arguments.h"
#include "os/clock.h"

namespace {

// True from the start, so that Sys_Seconds also works before Sys_InitTimer.
bool use_counter = true;

} // namespace

void Sys_InitTimer()
{
    use_counter = !COM_CheckParm("-nohwtimer");
}

double Sys_Seconds()
{
    const int64_t counter = os::Counter();
    static const int64_t first_counter = counter;
    if (use_counter)
        return double(counter - first_counter) / os::COUNTER_FREQUENCY;

    // The unsigned difference runs on across the timer's wrap.
    const uint32_t milliseconds = os::Milliseconds();
    static const uint32_t first_milliseconds = milliseconds;
    return (milliseconds - first_milliseconds) * 0.001;
}

void Sys_Sleep()
{
    os::Sleep(1);
}
