/*
 * Carries messages inside one process by appending them to the other end's receive buffer.
 * Loop_Connect prepares two records and links them through driver_data, and
 * Loop_CheckNewConnections then hands the server's end over once. A reliable message blocks
 * further reliable ones from its sender until the other end has taken it out with Loop_GetMessage.
 * Closing one end unlinks the other, whose sends then fail.
 */
#include "net/loopback.h"

#include "foundation/byte_reader.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "net/search.h"
#include "server/server.h"

#include <cstring>
#include <utility>

namespace {

// A queue entry: the kind of message, its 16-bit length, a spare byte, the message, and padding to a multiple of 4.
constexpr int ENTRY_HEADER = 4;

KSocket* loop_client;
KSocket* loop_server;
bool local_connect_pending;

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
constexpr int Loop_AlignLength(int length)
{
    return (length + 3) & ~3;
}

// Leaves driver_data alone, so a linked pair stays linked.
void Reset(KSocket& end)
{
    end.receive_message_length = 0;
    end.can_send = true;
}

// Takes the pointer by reference to fill in loop_client or loop_server itself. An end that still
// exists is used again rather than allocated twice.
bool PrepareEnd(KSocket*& end, const char* address)
{
    if (!end)
        end = NET_NewKSocket();
    if (!end) {
        Con_Printf("Loop_Connect: no ksocket available\n");
        return false;
    }
    Reset(*end);
    end->peer_kind = PEER_HOLVARIN;
    COM_CopyString(end->address, address);
    return true;
}

bool HasRoom(const KSocket& receiver, const Sizebuf& message)
{
    return receiver.receive_message_length + ENTRY_HEADER + message.cursize <= NET_MAXMESSAGE;
}

// False when the queue has no room for it.
bool Enqueue(KSocket& receiver, Received kind, const Sizebuf& message)
{
    if (!HasRoom(receiver, message))
        return false;

    // The buffer covers only the free tail of the queue, so its cursize counts this entry alone.
    Sizebuf space = SZ_Over(std::span(receiver.receive_message).subspan(receiver.receive_message_length));
    MSG_WriteByte(space, int(kind));
    MSG_WriteShort(space, message.cursize);
    MSG_WriteByte(space, 0);
    SZ_Write(space, message.contents());
    // A message of 10 bytes writes 14 with its header and moves the end of the queue by 16.
    receiver.receive_message_length += Loop_AlignLength(space.cursize);
    return true;
}

bool Loop_Init()
{
    // A dedicated server has no local client, so there the driver is not marked as initialized.
    return !sys_dedicated;
}

void Loop_SearchForHosts(bool)
{
    // A search starts with an empty cache and asks this driver first, so the local server is entered once, at the
    // top; entering it again would push out what the network has answered since.
    if (!sv.active || hostcache_count > 0)
        return;

    HostCacheEntry& host = hostcache[0];
    host = {};
    hostcache_count = 1;
    // The placeholder hostname would tell a player nothing, so "local" is shown in its place.
    COM_CopyString(host.name, std::strcmp(hostname.string, NET_UNNAMED_HOST) == 0 ? LOOP_HOST : hostname.string);
    COM_CopyString(host.map, sv.name);
    // Connecting to this entry by its cname leads back to Loop_Connect.
    COM_CopyString(host.cname, LOOP_HOST);
    host.users = net_activeconnections;
    host.maxusers = svs.maxclients;
    host.driver = net_driverlevel;
}

KSocket* Loop_Connect(const char* host)
{
    // The name is compared first, so a request for any other host leaves both records untouched.
    if (std::strcmp(host, LOOP_HOST) != 0 || !PrepareEnd(loop_client, "localhost") || !PrepareEnd(loop_server, "LOCAL"))
        return nullptr;

    loop_client->driver_data = loop_server;
    loop_server->driver_data = loop_client;
    local_connect_pending = true;
    return loop_client;
}

KSocket* Loop_CheckNewConnections()
{
    // The client may have given up before there was a server to ask.
    if (!std::exchange(local_connect_pending, false) || !loop_client || !loop_server)
        return nullptr;

    // Whatever was queued before the server took the connection is dropped, and both ends may send
    // again.
    Reset(*loop_client);
    Reset(*loop_server);
    return loop_server;
}

Received Loop_GetMessage(KSocket& sock)
{
    if (sock.receive_message_length == 0)
        return Received::Nothing;

    ByteReader entry(sock.receive_message);
    const auto kind = Received(entry.U8());
    const int length = entry.U16();
    entry.Seek(ENTRY_HEADER);
    SZ_Clear(net_message);
    SZ_Write(net_message, entry.Bytes(length));

    // Must match the step by which Enqueue advanced: a length of 10 gives 16 here as well.
    const int taken = Loop_AlignLength(ENTRY_HEADER + length);
    sock.receive_message_length -= taken;
    // The message has already been copied to net_message, so its bytes may be overwritten. The
    // regions can overlap, which rules out memcpy.
    std::memmove(sock.receive_message, sock.receive_message + taken, sock.receive_message_length);

    // Taking a reliable message out is its acknowledgement. The sender may have closed since,
    // which leaves driver_data null.
    if (kind == Received::Reliable && sock.driver_data)
        sock.driver_data->can_send = true;
    return kind;
}

Sent Loop_SendMessage(KSocket& sock, const Sizebuf& message)
{
    if (!sock.driver_data)
        return Sent::Error;

    // While we may send, only unreliable messages wait over there, and those give way.
    KSocket& peer = *sock.driver_data;
    if (sock.can_send && !HasRoom(peer, message))
        peer.receive_message_length = 0;
    // With can_send false the queue was not emptied above, as it may hold a reliable message; lack
    // of room is then a fatal error.
    if (!Enqueue(peer, Received::Reliable, message))
        Sys_Error("Loop_SendMessage: overflow\n");

    sock.can_send = false;
    return Sent::Ok;
}

Sent Loop_SendUnreliableMessage(KSocket& sock, const Sizebuf& message)
{
    if (!sock.driver_data)
        return Sent::Error;
    // A full queue costs only this message; it is reported as Dropped, not as an error of the
    // connection.
    return Enqueue(*sock.driver_data, Received::Unreliable, message) ? Sent::Ok : Sent::Dropped;
}

bool Loop_CanSendMessage(KSocket& sock)
{
    return sock.driver_data && sock.can_send;
}

void Loop_Close(KSocket& sock)
{
    // The other end keeps its record and can still read what is queued until it is closed itself.
    if (sock.driver_data)
        sock.driver_data->driver_data = nullptr;
    // NET_Close frees the record next, so the static pointer must be cleared, or PrepareEnd would
    // reuse a freed record.
    Reset(sock);
    (&sock == loop_client ? loop_client : loop_server) = nullptr;
}

} // namespace

bool Loop_IsServerEnd(const KSocket& sock)
{
    return &sock == loop_server;
}

bool Loop_IsAbandoned(const KSocket& sock)
{
    return Loop_IsServerEnd(sock) && !loop_client;
}

// Listen and Shutdown are not set here although net.cpp calls both, so they rely on the defaults
// in NetDriver.
const NetDriver LOOP_DRIVER = {
    .name = "Loopback",
    .Init = Loop_Init,
    .SearchForHosts = Loop_SearchForHosts,
    .Connect = Loop_Connect,
    .CheckNewConnections = Loop_CheckNewConnections,
    .GetMessage = Loop_GetMessage,
    .SendMessage = Loop_SendMessage,
    .SendUnreliableMessage = Loop_SendUnreliableMessage,
    .CanSendMessage = Loop_CanSendMessage,
    .Close = Loop_Close,
};
