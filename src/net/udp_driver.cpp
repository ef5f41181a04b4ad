/*
 * Supplies UDP sockets to the datagram protocol through the function table at the end. Init opens
 * a control socket that lasts until Shutdown, Listen opens and closes the accept socket on
 * host_port, and a single socket at a time may broadcast. What sockets are bound to and what
 * address is reported are kept apart: bind_ip serves the first purpose, local_ip the second.
 * Without "-ip" the reported address is chosen only when the program first listens or broadcasts.
 */
#include "net/udp_driver.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "net/driver.h"
#include "net/local_address.h"

#include <utility>

bool tcpip_available;
char local_tcpip_address[16];
std::uint32_t blavik_address;

namespace {

constexpr double LOOKUP_SECONDS = 2;

// A socket bound to one address hears neither broadcasts nor loopback, so only "-ip" narrows the binding;
// an address that we choose ourselves is merely the one we report.
std::uint32_t bind_ip = os::IP_ANY;
std::uint32_t local_ip = os::IP_ANY;

int control_socket = os::NO_SOCKET;
int accept_socket = os::NO_SOCKET;
int broadcast_socket = os::NO_SOCKET;
std::uint16_t broadcast_port;

// The one place that changes local_ip, so that the number and its text stay in step.
void SetLocalAddress(std::uint32_t ip)
{
    local_ip = ip;
    COM_CopyString(local_tcpip_address, ip == os::IP_ANY ? "INADDR_ANY" : WINS_IpToString(ip));
}

void WINS_GetLocalAddress()
{
    // An address from "-ip" or from an earlier call stands; the choice is made once.
    if (local_ip != os::IP_ANY)
        return;

    const auto addresses = os::MachineAddresses();
    const bool old_rule = sys_dedicated || COM_CheckParm("-oldnet");
    SetLocalAddress(old_rule ? WINS_ChooseFirstAddress(addresses) : WINS_ChooseBestAddress(addresses));
}

void NameServerAfterMachine(std::string name)
{
    constexpr std::size_t LONGEST_NAME = 15;

    // A name that somebody has already set is left alone.
    if (std::string_view(hostname.string) != NET_UNNAMED_HOST)
        return;
    if (name.find_first_not_of("0123456789.") != name.npos)
        name = name.substr(0, name.find('.')).substr(0, LONGEST_NAME);
    Cvar_Set(hostname, name.c_str());
}

// A missing switch yields IP_ANY, but a switch with no address or a bad one is fatal, rather than
// quietly ignored.
std::uint32_t ReadAddressSwitch(const char* name)
{
    if (!COM_CheckParm(name))
        return os::IP_ANY;

    const char* text = COM_ParmValue(name);
    if (!text)
        Sys_Error("NET_Init: you must specify an IP address after %s", name);
    const auto ip = WINS_ParseIp(text);
    if (!ip)
        Sys_Error("%s is not a valid IP address", text);
    return *ip;
}

// The two failures differ: without a socket the caller gets NO_SOCKET and decides, while a failed
// bind is fatal here.
int WINS_OpenSocket(int port)
{
    const int socket = os::UdpOpen();
    const NetAddress address = {bind_ip, std::uint16_t(port)};
    if (socket != os::NO_SOCKET && !os::UdpBind(socket, address))
        Sys_Error("Unable to bind to %s", WINS_AddrToString(address));
    return socket;
}

void WINS_CloseSocket(int socket)
{
    // Gives up the broadcasting role along with the socket; otherwise WINS_Broadcast would refuse
    // the next socket that tries.
    if (socket == broadcast_socket)
        broadcast_socket = os::NO_SOCKET;
    os::UdpClose(socket);
}

int WINS_Init()
{
    if (COM_CheckParm("-noudp"))
        return os::NO_SOCKET;

    const auto machine_name = os::MachineName();
    if (!machine_name) {
        Con_DevPrintf("Winsock TCP/IP Initialization failed.\n");
        return os::NO_SOCKET;
    }
    NameServerAfterMachine(*machine_name);

    // Has to come before the first WINS_OpenSocket, which binds to bind_ip.
    bind_ip = ReadAddressSwitch("-ip");
    SetLocalAddress(bind_ip);
    blavik_address = ReadAddressSwitch("-blavik");

    control_socket = WINS_OpenSocket(0);
    if (control_socket == os::NO_SOCKET) {
        Con_Printf("WINS_Init: Unable to open control socket\n");
        return os::NO_SOCKET;
    }

    // Copied once, so that broadcasts keep going to this port when host_port changes later.
    broadcast_port = std::uint16_t(host_port);
    Con_Printf("Winsock TCP/IP Initialized\n");
    tcpip_available = true;
    return control_socket;
}

void WINS_Listen(bool state)
{
    // Acts only on a change, so repeated calls with the same state do nothing and WINS_Shutdown
    // may call it whether or not the server listens.
    const bool open = accept_socket != os::NO_SOCKET;
    if (state && !open) {
        WINS_GetLocalAddress();
        accept_socket = WINS_OpenSocket(host_port);
        if (accept_socket == os::NO_SOCKET)
            Sys_Error("WINS_Listen: Unable to open accept socket\n");
    } else if (!state && open) {
        WINS_CloseSocket(std::exchange(accept_socket, os::NO_SOCKET));
    }
}

void WINS_Shutdown()
{
    WINS_Listen(false);
    WINS_CloseSocket(std::exchange(control_socket, os::NO_SOCKET));
}

// Hands back the socket on which a datagram waits, not a connection; the caller does the reading.
int WINS_CheckNewConnections()
{
    return accept_socket != os::NO_SOCKET && os::UdpDatagramWaiting(accept_socket) ? accept_socket : os::NO_SOCKET;
}

int WINS_Broadcast(int socket, std::span<const std::uint8_t> datagram)
{
    // The first broadcast prepares the socket. It is remembered only once the system has allowed
    // it, so a failed attempt is tried afresh next time.
    if (socket != broadcast_socket) {
        if (broadcast_socket != os::NO_SOCKET)
            Sys_Error("Attempted to use multiple broadcasts sockets");
        WINS_GetLocalAddress();
        if (!os::UdpAllowBroadcast(socket)) {
            Con_Printf("Unable to make socket broadcast capable\n");
            return os::UDP_ERROR;
        }
        broadcast_socket = socket;
    }
    return os::UdpBroadcast(socket, datagram, broadcast_port, local_ip);
}

NetAddress WINS_GetSocketAddr(int socket)
{
    NetAddress address = os::UdpOwnAddress(socket);
    // A socket bound to no particular address reports one that is of no use to a peer, so the
    // chosen address replaces it; the port stays.
    if (address.ip == os::IP_ANY || address.ip == os::IP_LOOPBACK)
        address.ip = local_ip;
    return address;
}

std::optional<NetAddress> WINS_GetAddrFromName(const char* name)
{
    const auto port = std::uint16_t(host_port);
    // Text that begins with a digit is parsed as an address and does not reach the name lookup.
    if (*name >= '0' && *name <= '9')
        return WINS_ParsePartialAddress(name, {local_ip, port});
    if (const auto ip = os::LookUpHost(name, LOOKUP_SECONDS))
        return NetAddress{*ip, port};
    return std::nullopt;
}

} // namespace

const LanDriver WINS_DRIVER = {
    .name = "Winsock TCPIP",
    .Init = WINS_Init,
    .Shutdown = WINS_Shutdown,
    .Listen = WINS_Listen,
    .OpenSocket = WINS_OpenSocket,
    .CloseSocket = WINS_CloseSocket,
    .CheckNewConnections = WINS_CheckNewConnections,
    .Read = os::UdpRead,
    .Write = os::UdpWrite,
    .Broadcast = WINS_Broadcast,
    .GetSocketAddr = WINS_GetSocketAddr,
    .GetAddrFromName = WINS_GetAddrFromName,
};
