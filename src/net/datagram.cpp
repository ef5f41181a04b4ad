/*
 * Fills in the table through which the main layer reaches remote peers, and passes its calls on to
 * the LAN drivers that started. Init must come first, as it enters those drivers in the list that
 * the other calls walk; Shutdown empties the list. Connecting and accepting stop at the first
 * driver that yields a connection. From then on the connection's record names its LAN driver,
 * which is how closing finds it.
 */
#include "net/datagram.h"

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "net/ban.h"
#include "net/channel.h"
#include "net/control_requests.h"
#include "net/handshake.h"
#include "net/lan_search.h"
#include "net/remote_queries.h"
#include "net/statistics.h"
#include "net/udp_driver.h"

namespace {

constexpr const LanDriver* KNOWN_LAN_DRIVERS[] = {&WINS_DRIVER};

LanDriver net_landrivers[std::size(KNOWN_LAN_DRIVERS)];
std::size_t net_numlandrivers; // only those that started are entered

bool Datagram_Init()
{
    // Added before the parameter check, so the command exists even with -nolan.
    Cmd_AddCommand("net_stats", NET_Stats_f);
    if (COM_CheckParm("-nolan"))
        return false;

    for (const LanDriver* known : KNOWN_LAN_DRIVERS) {
        // Works on a copy, since the known drivers are constant and the control socket has to be
        // stored with the running one.
        LanDriver lan = *known;
        lan.controlSock = lan.Init();
        if (lan.controlSock != os::NO_SOCKET)
            net_landrivers[net_numlandrivers++] = lan;
    }

    Cmd_AddCommand("ban", NET_Ban_f);
    Cmd_AddCommand("test", NET_Test_f);
    Cmd_AddCommand("test2", NET_Test2_f);
    Cmd_AddCommand("rcon", NET_Rcon_f);
    // This holds even if no LAN driver started; the other calls then walk an empty list.
    return true;
}

void Datagram_Shutdown()
{
    for (LanDriver& lan : Datagram_LanDrivers())
        lan.Shutdown();
    net_numlandrivers = 0;
}

void Datagram_Listen(bool state)
{
    for (LanDriver& lan : Datagram_LanDrivers())
        lan.Listen(state);
}

void Datagram_SearchForHosts(bool broadcast)
{
    for (LanDriver& lan : Datagram_LanDrivers())
        Datagram_SearchLan(lan, broadcast);
}

KSocket* Datagram_Connect(const char* host)
{
    // The port is split off once, into host_port, and the LAN drivers get the bare name.
    const std::string name = Datagram_ParseHostPort(host);
    for (LanDriver& lan : Datagram_LanDrivers()) {
        if (KSocket* sock = Datagram_ConnectLan(lan, name.c_str()))
            return sock;
    }
    return nullptr;
}

KSocket* Datagram_CheckNewConnections()
{
    for (LanDriver& lan : Datagram_LanDrivers()) {
        if (KSocket* sock = Datagram_HandleControlRequest(lan))
            return sock;
    }
    return nullptr;
}

void Datagram_Close(KSocket& sock)
{
    sock.landriver->CloseSocket(sock.socket);
}

} // namespace

const NetDriver DATAGRAM_DRIVER = {
    .name = "Datagram",
    .Init = Datagram_Init,
    .Listen = Datagram_Listen,
    .SearchForHosts = Datagram_SearchForHosts,
    .Connect = Datagram_Connect,
    .CheckNewConnections = Datagram_CheckNewConnections,
    .GetMessage = Datagram_GetMessage,
    .SendMessage = Datagram_SendMessage,
    .SendUnreliableMessage = Datagram_SendUnreliableMessage,
    .CanSendMessage = Datagram_CanSendMessage,
    .Close = Datagram_Close,
    .Shutdown = Datagram_Shutdown,
};

std::span<LanDriver> Datagram_LanDrivers()
{
    return {net_landrivers, net_numlandrivers};
}
