/*
 * Makes the client's side of a connection: splits the port from the host name, asks the server up
 * to three times, and turns an accepting reply into a complete connection record. It all happens
 * within one call that sleeps between reads, so an absent server holds the caller for about 7.5
 * seconds. The socket and the record exist before the first request goes out, and are given back
 * if the handshake fails.
 */
#include "net/handshake.h"

#include "foundation/console.h"
#include "foundation/math.h"
#include "foundation/text.h"
#include "host/local_player.h"
#include "net/control.h"
#include "sys/clock.h"

#include <utility>

namespace {

constexpr int ATTEMPTS = 3;
constexpr double SECONDS_PER_ATTEMPT = 2.5;

// No frame runs during the handshake, so the screen has to be asked.
void ShowProgress(const char* text)
{
    Con_Printf("%s\n", text);
    Host_RefreshScreen();
}

// A malformed packet is passed over and the wait goes on, but a read error ends it at once. The
// time is set anew on each pass, since no frame runs to advance it.
int AwaitReply(const ControlLink& server)
{
    const double deadline = NET_SetTime() + SECONDS_PER_ATTEMPT;
    while (NET_SetTime() < deadline) {
        const int code = Control_ReadReply(server);
        if (code == CTRL_NOTHING)
            Sys_Sleep();
        else if (code != CTRL_MALFORMED)
            return code;
    }
    return CTRL_NOTHING;
}

// Returns the reply's ControlCode.
int RequestConnection(const ControlLink& server)
{
    ControlMessage request(CTRL_REQ_CONNECT);
    Control_WriteOwnDescription(request.String(NET_GAME_NAME).Byte(NET_PROTOCOL_VERSION));
    request.Long(FloatToInt(hv_password.value));

    ShowProgress("trying...");
    for (int attempt = 0; attempt < ATTEMPTS; attempt++) {
        // The same message can go out repeatedly, because finishing it just writes its first word
        // again.
        request.Send(server);
        if (const int code = AwaitReply(server); code != CTRL_NOTHING)
            return code;
        ShowProgress("still trying...");
    }
    return CTRL_NOTHING;
}

bool CompleteConnection(KSocket& sock, ControlLink& server)
{
    // The accept reply names the port of the connection's own socket, which replaces the one
    // asked. The record still shows the address that was asked.
    const NetAddress asked = server.peer;
    server.peer.port = std::uint16_t(MSG_ReadLong());
    // Checked before the description is read, as its bytes may be missing without that being an
    // error.
    if (msg_badread) {
        Con_Printf("Bad Response\n");
        return false;
    }
    const PeerDescription peer = Control_ReadDescription();
    Con_Printf("Connection accepted\n");

    if (peer.ChangesPort()) {
        const int fresh = server.lan->OpenSocket(0);
        if (fresh == os::NO_SOCKET) {
            Con_Printf("Connect to Game failed\n");
            return false;
        }
        // The link holds the fresh socket from here on, so both the record and the caller's
        // cleanup refer to the open one.
        server.lan->CloseSocket(std::exchange(server.socket, fresh));
    }

    Control_Establish(sock, server, peer);
    COM_CopyString(sock.address, WINS_AddrToString(asked));
    sock.last_message_time = NET_SetTime();
    return true;
}

bool ShakeHands(KSocket& sock, ControlLink& server)
{
    switch (RequestConnection(server)) {
    case CTRL_REP_ACCEPT: return CompleteConnection(sock, server);
    case CTRL_REP_REJECT: Con_Printf("%s", MSG_ReadString()); break;
    case CTRL_NOTHING: Con_Printf("No Response\n"); break;
    case CTRL_READ_ERROR: Con_Printf("Network Error\n"); break;
    default: Con_Printf("Bad Response\n"); break;
    }
    return false;
}

} // namespace

// Given "host :26001" this returns "host" and sets host_port to 26001. Without a colon host_port
// goes back to the default, so a port from an earlier connect does not linger.
std::string Datagram_ParseHostPort(const char* host)
{
    std::string name = host;
    const std::size_t colon = name.find(':');
    if (colon == name.npos) {
        host_port = default_host_port;
        Con_Printf("Using port %d\n", host_port);
        return name;
    }

    const int port = COM_ParseInt(host + colon + 1);
    if (std::exchange(host_port, port) != port)
        Con_Printf("Setting port to %d\n", port);

    name.resize(colon);
    while (name.ends_with(' '))
        name.pop_back();
    return name;
}

KSocket* Datagram_ConnectLan(LanDriver& lan, const char* host)
{
    const auto address = lan.GetAddrFromName(host);
    if (!address) {
        Con_Printf("Could not resolve %s\n", host);
        return nullptr;
    }

    ControlLink server = {&lan, lan.OpenSocket(0), *address};
    if (server.socket == os::NO_SOCKET)
        return nullptr;

    if (KSocket* sock = NET_NewKSocket()) {
        // From here on a shutdown can close the connection, even from within a screen refresh.
        Control_Establish(*sock, server, {});
        if (ShakeHands(*sock, server))
            return sock;
        NET_FreeKSocket(*sock);
    }
    // Closes the socket now in the link, which may no longer be the one opened above. This is also
    // reached when no record was free.
    lan.CloseSocket(server.socket);
    return nullptr;
}
