// The search for servers on the local network, and the cache of those it found.
#pragma once

#include "net/address.h"

#include <span>

struct LanDriver;

constexpr int HOSTCACHESIZE = 8;

struct HostCacheEntry {
    char name[16];
    char map[16];
    char cname[32]; // what to connect to
    int users;
    int maxusers;
    int driver;
    LanDriver* ldriver;
    NetAddress addr;
};

// The drivers fill it during a search.
extern HostCacheEntry hostcache[HOSTCACHESIZE];
extern int hostcache_count;

inline std::span<const HostCacheEntry> NET_CachedHosts()
{
    return {hostcache, std::size_t(hostcache_count)};
}

// By name, in any case.
const HostCacheEntry* NET_FindCachedHost(const char* name);

// Starts a search, which NET_Poll carries on.
void NET_Slist_f();

// A whole search, which takes a second and a half.
void NET_SearchAndWait(bool silent);
