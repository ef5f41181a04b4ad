/*
 * Looks for servers through the network drivers while the game goes on. Two poll procedures run
 * side by side: one has the drivers send requests, the other has them collect replies into the
 * cache, prints what is new and ends the search when its time is up. The slist variables carry the
 * state between polls.
 */
#include "net/search.h"

#include "foundation/console.h"
#include "foundation/text.h"
#include "net/driver.h"
#include "net/poll.h"
#include "sys/clock.h"

HostCacheEntry hostcache[HOSTCACHESIZE];
int hostcache_count;

namespace {

// Longer than SEND_AGAIN_UNTIL, so requests go out twice: at the start and about 0.75 seconds
// later, when no further sending is scheduled.
constexpr double SEND_PERIOD = 0.75;
constexpr double SEND_AGAIN_UNTIL = 0.5;
constexpr double POLL_PERIOD = 0.1;
constexpr double SEARCH_SECONDS = 1.5;

bool slist_in_progress;
bool slist_silent;
double slist_start_time;
int slist_last_shown;

void SendRequests();
void CollectReplies();
PollProcedure slist_send{SendRequests};
PollProcedure slist_poll{CollectReplies};

void PrintHeader()
{
    Con_Printf("Looking for Kerfu servers...\n");
    Con_Printf("Server          Map             Users\n");
    Con_Printf("--------------- --------------- -----\n");
    slist_last_shown = 0;
}

// Starts where the last call stopped: with 2 rows shown and 3 cached, only the third is printed.
void PrintNewEntries()
{
    for (int i = slist_last_shown; i < hostcache_count; i++) {
        const HostCacheEntry& host = hostcache[i];
        if (host.maxusers)
            Con_Printf("%-15.15s %-15.15s %2u/%2u\n", host.name, host.map, host.users, host.maxusers);
        else
            Con_Printf("%-15.15s %-15.15s\n", host.name, host.map);
    }
    slist_last_shown = hostcache_count;
}

void SendRequests()
{
    NET_ForEachDriver([](NetDriver& driver) { driver.SearchForHosts(true); });
    if (Sys_Seconds() - slist_start_time < SEND_AGAIN_UNTIL)
        NET_SchedulePollProcedure(slist_send, SEND_PERIOD);
}

void CollectReplies()
{
    NET_ForEachDriver([](NetDriver& driver) { driver.SearchForHosts(false); });
    if (!slist_silent)
        PrintNewEntries();

    if (Sys_Seconds() - slist_start_time < SEARCH_SECONDS) {
        NET_SchedulePollProcedure(slist_poll, POLL_PERIOD);
        return;
    }
    if (!slist_silent)
        Con_Printf(hostcache_count ? "== end list ==\n\n" : "No Kerfu servers found.\n\n");
    // Resetting the silence too makes a later slist command print again, as NET_Slist_f does not
    // set it.
    slist_in_progress = slist_silent = false;
}

} // namespace

const HostCacheEntry* NET_FindCachedHost(const char* name)
{
    for (const HostCacheEntry& host : NET_CachedHosts()) {
        if (COM_EqualNoCase(host.name, name))
            return &host;
    }
    return nullptr;
}

void NET_Slist_f()
{
    if (slist_in_progress)
        return;
    if (!slist_silent)
        PrintHeader();

    slist_in_progress = true;
    slist_start_time = Sys_Seconds();
    // Drivers refill the array from the start, so a pointer from NET_FindCachedHost should not be
    // kept across searches.
    hostcache_count = 0;
    NET_SchedulePollProcedure(slist_send, 0);
    NET_SchedulePollProcedure(slist_poll, POLL_PERIOD);
}

void NET_SearchAndWait(bool silent)
{
    // Set first, because NET_Slist_f reads it to decide on the header.
    slist_silent = silent;
    NET_Slist_f();
    while (slist_in_progress) {
        Sys_Sleep();
        NET_Poll();
    }
}
