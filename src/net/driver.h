// What a network driver provides to the main layer, and what a LAN driver provides to the datagram driver.
#pragma once

#include "net/net.h"

#include <optional>
#include <span>

struct NetDriver {
    const char* name;
    bool (*Init)(); // false when the driver cannot work
    void (*Listen)(bool state) = [](bool) {};
    void (*SearchForHosts)(bool broadcast) = [](bool) {};
    KSocket* (*Connect)(const char* host);
    KSocket* (*CheckNewConnections)();
    Received (*GetMessage)(KSocket& sock);
    Sent (*SendMessage)(KSocket& sock, const Sizebuf& message);
    Sent (*SendUnreliableMessage)(KSocket& sock, const Sizebuf& message);
    bool (*CanSendMessage)(KSocket& sock);
    void (*Close)(KSocket& sock) = [](KSocket&) {};
    void (*Shutdown)() = [] {};
    bool initialized = false;
};

// Sockets are numbers, os::NO_SOCKET for none. Transfers return a byte count, os::UDP_NOTHING or os::UDP_ERROR.
struct LanDriver {
    const char* name;
    int (*Init)(); // returns the control socket, from which searches are made
    void (*Shutdown)();
    void (*Listen)(bool state);
    int (*OpenSocket)(int port); // 0 for any
    void (*CloseSocket)(int socket);
    int (*CheckNewConnections)(); // the accept socket, when a datagram waits on it
    int (*Read)(int socket, std::span<std::uint8_t> buffer, NetAddress& from);
    int (*Write)(int socket, std::span<const std::uint8_t> datagram, NetAddress to);
    int (*Broadcast)(int socket, std::span<const std::uint8_t> datagram);
    NetAddress (*GetSocketAddr)(int socket);
    std::optional<NetAddress> (*GetAddrFromName)(const char* name);
    int controlSock = os::NO_SOCKET;
};

enum DriverIndex { DRIVER_LOOPBACK, DRIVER_DATAGRAM, MAX_NET_DRIVERS };

// No call reads more than this from one socket, so that a flood cannot hold up the frame.
constexpr int MAX_PACKETS_PER_CALL = 256;

extern NetDriver net_drivers[MAX_NET_DRIVERS];
extern int net_numdrivers;
extern int net_driverlevel; // the driver being called

// Sets net_time and returns it.
double NET_SetTime();

// Visits the working drivers in order, with net_driverlevel set.
template <typename Visit>
void NET_ForEachDriver(Visit visit)
{
    for (int level = 0; level < net_numdrivers; level++) {
        net_driverlevel = level;
        if (net_drivers[level].initialized)
            visit(net_drivers[level]);
    }
}
