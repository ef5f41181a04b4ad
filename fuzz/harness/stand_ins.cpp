/*
 * Replaces the engine's clock, sleep, dialogs, process starts and exit with versions that return
 * at once. Time is a counter that only PassTime() moves. Sleeping advances it and then calls
 * while_asleep, if set, so a peer in this thread gets its turn.
 */
#include "stand_ins.h"

#include "os/clock.h"
#include "os/process.h"
#include "sys/main_loop.h"
#include "ui/dialog.h"

namespace {

constexpr double SLEEP_SECONDS = 0.25; // whatever was asked for: time-outs come after a few rounds

int64_t counter;

} // namespace

void (*fuzz::while_asleep)();

void fuzz::PassTime(double seconds)
{
    counter += int64_t(seconds * os::COUNTER_FREQUENCY);
}

int64_t os::Counter()
{
    return counter;
}

void os::Sleep(int)
{
    fuzz::PassTime(SLEEP_SECONDS);
    if (fuzz::while_asleep)
        fuzz::while_asleep();
}

os::Process os::StartProcess(std::span<const char* const>, const char*)
{
    return 0;
}

bool os::OpenOnDesktop(const char*)
{
    return false;
}

bool os::SetPriority(Priority)
{
    return false;
}

bool SCR_ModalMessage(const char*, float)
{
    return false;
}

void Sys_Quit()
{
    throw fuzz::Quit{};
}
