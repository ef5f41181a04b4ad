/*
 * Keeps callers' procedures in a linked list, earliest first, and runs those that are due.
 * Scheduling unlinks a procedure before inserting it, so it never waits twice.
 */
#include "net/poll.h"

#include "net/driver.h"
#include "sys/clock.h"

#include <utility>

namespace {

PollProcedure* net_pollprocedures; // sorted by time

void Unschedule(const PollProcedure& procedure)
{
    // Walking the links rather than the nodes lets the head be removed like any other.
    for (PollProcedure** link = &net_pollprocedures; *link; link = &(*link)->next) {
        if (*link == &procedure) {
            *link = procedure.next;
            return;
        }
    }
}

} // namespace

void NET_SchedulePollProcedure(PollProcedure& procedure, double seconds)
{
    Unschedule(procedure);
    procedure.time = Sys_Seconds() + seconds;

    PollProcedure** link = &net_pollprocedures;
    // The strict comparison stops before equal times.
    while (*link && (*link)->time < procedure.time)
        link = &(*link)->next;
    procedure.next = std::exchange(*link, &procedure);
}

void NET_Poll()
{
    const double now = NET_SetTime();
    // Each procedure is unlinked before it runs, so it may schedule itself again.
    while (net_pollprocedures && net_pollprocedures->time <= now)
        std::exchange(net_pollprocedures, net_pollprocedures->next)->procedure();
}
