/*
 * Turns termination signals into a flag that the program polls through QuitRequested.
 */
#include "os/signals.h"

#include <atomic>
#include <csignal>

namespace os {
namespace {

std::atomic<bool> quit_requested;

bool IsIgnored(int number)
{
    struct sigaction current {};
    // A null new action makes this a query that changes nothing.
    return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void CatchSignals()
{
    struct sigaction action {};
    action.sa_handler = [](int) { quit_requested = true; };
    // System calls that a handler interrupts are resumed where the system allows, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Started under nohup, the program is meant to outlive its terminal.
    if (!IsIgnored(SIGHUP))
        sigaction(SIGHUP, &action, nullptr);

    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool QuitRequested()
{
    return quit_requested;
}

} // namespace os
