// Start-up and shutdown of the network layer, and making connections. The traffic on them is in messages.cpp.
#include "net/net.h"

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/host.h"
#include "net/commands.h"
#include "net/datagram.h"
#include "net/driver.h"
#include "net/loopback.h"
#include "net/rcon.h"
#include "net/search.h"
#include "net/udp_driver.h"
#include "net/vcr.h"
#include "net/vcr_player.h"
#include "server/server.h"
#include "sys/clock.h"

double net_time;
int net_activeconnections;
bool listening;
int host_port;
int default_host_port = NET_STANDARD_PORT;

NetDriver net_drivers[MAX_NET_DRIVERS];
int net_numdrivers;
int net_driverlevel;

Cvar net_messagetimeout{"net_messagetimeout", "300"};
Cvar net_connecttimeout{"net_connecttimeout", "10"};
Cvar hostname{"hostname", NET_UNNAMED_HOST};
Cvar hv_password{"hv_password", ""};

namespace {

// The first name in the list that is present wins, whatever its place on the command line: with
// "-udpport 27000 -port 26001" the port is 26001.
void ReadPortSwitch()
{
    for (const char* name : {"-port", "-udpport", "-ipxport"}) {
        if (!COM_CheckParm(name))
            continue;
        const char* number = COM_ParmValue(name);
        if (!number)
            Sys_Error("NET_Init: you must specify a number after -port");
        default_host_port = COM_ParseInt(number);
        break;
    }
    // Without a switch this is the standard port, 26000.
    host_port = default_host_port;
}

void RegisterConsoleNames()
{
    for (Cvar* variable :
         {&net_messagetimeout, &net_connecttimeout, &hostname, &hv_password, &rcon_password, &rcon_server})
        Cvar_RegisterVariable(*variable);

    Cmd_AddCommand("slist", NET_Slist_f);
    Cmd_AddCommand("listen", NET_Listen_f);
    Cmd_AddCommand("maxplayers", NET_MaxPlayers_f);
    Cmd_AddCommand("port", NET_Port_f);
}

void StartDrivers()
{
    const bool playback = vcr_mode == VcrMode::Playback;
    // A replay puts the recording in the loopback slot and makes it the only driver, so the
    // datagram driver is neither started nor asked.
    net_drivers[DRIVER_LOOPBACK] = playback ? VCR_DRIVER : LOOP_DRIVER;
    net_drivers[DRIVER_DATAGRAM] = DATAGRAM_DRIVER;
    net_numdrivers = playback ? 1 : MAX_NET_DRIVERS;

    // The loop variable is the global on purpose: it tells a driver's functions which slot they
    // are running for, as when Loop_SearchForHosts stores it in a cache entry.
    for (net_driverlevel = 0; net_driverlevel < net_numdrivers; net_driverlevel++) {
        NetDriver& driver = net_drivers[net_driverlevel];
        driver.initialized = driver.Init();
        if (driver.initialized && listening)
            driver.Listen(true);
    }
}

// No server and several servers both give null, and NET_Connect then fails. The result points into
// the host cache, so another search may change it.
const char* FindOnlyServer()
{
    NET_SearchAndWait(false);
    if (hostcache_count != 1)
        return nullptr;

    Con_Printf("Connecting to...\n%s @ %s\n\n", hostcache[0].name, hostcache[0].cname);
    return hostcache[0].cname;
}

// A server on the local network may be called by its name; any other text stands as it is.
const char* AddressOfServer(const char* host)
{
    // The cache is tried first, because a search blocks. Text that is not a cached name, such as a
    // plain address, waits for the search as well.
    if (!NET_FindCachedHost(host))
        NET_SearchAndWait(true);
    const HostCacheEntry* found = NET_FindCachedHost(host);
    return found ? found->cname : host;
}

} // namespace

double NET_SetTime()
{
    return net_time = Sys_Seconds();
}

void NET_Init()
{
    ReadPortSwitch();
    // Must be settled before StartDrivers, which tells each initialized driver to listen if this
    // is set.
    listening = sys_dedicated || COM_CheckParm("-listen");

    // A local game uses two connection records, one for each end. The server's end is among its
    // client slots, so only the client's end needs an extra one.
    const int local_clients = sys_dedicated ? 0 : 1;
    NET_AllocKSockets(svs.maxclientslimit + local_clients);
    SZ_Alloc(net_message, NET_MAXMESSAGE);

    RegisterConsoleNames();
    StartDrivers();
    if (*local_tcpip_address)
        Con_DevPrintf("TCP/IP address %s\n", local_tcpip_address);
}

void NET_Shutdown()
{
    // Connections are closed while their drivers still run, since NET_Close calls them. The loop
    // ends because each closing takes the head off the list.
    while (net_activesockets)
        NET_Close(net_activesockets);

    NET_ForEachDriver([](NetDriver& driver) {
        driver.Shutdown();
        driver.initialized = false;
    });
    VCR_Shutdown();
}

KSocket* NET_Connect(const char* host)
{
    // The local server needs no search, and its name is offered to no driver but the one in the
    // loopback slot.
    const bool local_only = host && COM_EqualNoCase(host, LOOP_HOST);
    if (!local_only)
        host = host && *host ? AddressOfServer(host) : FindOnlyServer();
    if (!host)
        return nullptr;

    // The search above may have blocked for a while, so the time is read again before connecting.
    NET_SetTime();
    KSocket* sock = nullptr;
    NET_ForEachDriver([&](NetDriver& driver) {
        // All drivers are visited even after a success; the test of sock keeps the first
        // connection from being replaced.
        if (!sock && (!local_only || net_driverlevel == DRIVER_LOOPBACK))
            sock = driver.Connect(host);
    });
    return sock;
}

KSocket* NET_CheckNewConnections()
{
    NET_SetTime();
    KSocket* sock = nullptr;
    NET_ForEachDriver([&](NetDriver& driver) {
        // Without listening only the loopback slot is asked, which still lets the local player
        // join.
        if (!sock && (listening || net_driverlevel == DRIVER_LOOPBACK))
            sock = driver.CheckNewConnections();
    });
    // A null result is recorded too, so a replay also knows when nobody came.
    VCR_RecordNewConnection(sock);
    return sock;
}

void NET_Close(KSocket* sock)
{
    // The test of disconnected makes a second closing do nothing.
    if (!sock || sock->disconnected)
        return;

    NET_SetTime();
    // The driver goes first, as it still needs the record that is freed next.
    net_drivers[sock->driver].Close(*sock);
    NET_FreeKSocket(*sock);
}

const char* NET_PublicAddress(const KSocket& sock)
{
    // Everything behind the last dot goes, including a port: "a.b.c.d:port" becomes "a.b.c.xxx".
    // Text without a dot, such as "localhost", is returned whole.
    const std::size_t last_dot = std::string_view(sock.address).rfind('.');
    if (sv_ipmasking.value == 0 || last_dot == std::string_view::npos)
        return sock.address;
    return COM_FormatTemp("%.*s.xxx", int(last_dot), sock.address);
}

double NET_SecondsConnected(const KSocket& sock)
{
    // Recording uses host_time just as playback does, so both runs work out ages from the same
    // clock.
    if (vcr_mode != VcrMode::Off)
        return host_time - sock.connect_host_time;
    return net_time - sock.connect_time;
}
