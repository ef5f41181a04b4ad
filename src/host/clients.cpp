/*
 * Looks after the server's clients as a group: text for them, the removal of one, and the end of
 * the server. Printing and dropping work on host_client, so callers set it first, and the loops of
 * the shutdown leave it changed. A shutdown flushes pending reliable data for a limited time,
 * broadcasts a disconnect, and drops each slot in turn before wiping the server's state.
 */
#include "host/clients.h"

#include "client/client.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "net/loopback.h"
#include "net/net.h"
#include "progs/progs.h"
#include "server/callbacks.h"
#include "server/server.h"
#include "sys/clock.h"

#include <algorithm>

Client* host_client;
bool net_blavikconnected;

namespace {

constexpr int MAX_TEXT = 1024;
constexpr int FRAGS_UNKNOWN = -999999;
constexpr double FLUSH_SECONDS = 3;
constexpr int GOODBYE_SECONDS = 5;

void SeeOff(Client& client)
{
    // A connection that can't take a message now is not waited for; the client then gets no notice
    // from here.
    if (NET_CanSendMessage(client.netconnection)) {
        if (client.message.overflowed) // what is left of it starts in the middle of some message
            SZ_Clear(client.message);
        MSG_WriteByte(client.message, svc_disconnect);
        NET_SendMessage(client.netconnection, client.message);
    }
    // The game logic hears only of players who had entered the game.
    if (client.edict && client.spawned) {
        const EntityValue old_self = pr_globals->self;
        SV_RunFor(*client.edict, pr_globals->client_disconnect_func);
        // The call is made on behalf of the leaving client, so `self` is restored for whatever
        // game logic was being served.
        pr_globals->self = old_self;
    }
    Sys_Printf("Client %s removed\n", client.name);
}

// True when no client's reliable stream is left waiting.
bool TryToFlush()
{
    bool flushed = true;
    for (Client& client : SV_Clients()) {
        host_client = &client;
        // An overflowed stream is passed over, as it is no longer whole and would only hold up the
        // flush.
        if (!client.active || client.message.cursize == 0 || client.message.overflowed)
            continue;
        // The local player has already left, and nothing will ever read its stream.
        if (Loop_IsAbandoned(*client.netconnection))
            continue;
        // The buffer is cleared once handed over, so the next round doesn't send it again.
        if (NET_CanSendMessage(client.netconnection)) {
            NET_SendMessage(client.netconnection, client.message);
            SZ_Clear(client.message);
        } else {
            NET_GetMessage(client.netconnection); // for the acknowledgement
            flushed = false;
        }
    }
    return flushed;
}

void SayGoodbyeToAll()
{
    uint8_t storage[4];
    Sizebuf message = SZ_Over(storage);
    MSG_WriteByte(message, svc_disconnect);
    if (const unsigned unreached = NET_SendToAll(message, GOODBYE_SECONDS))
        Con_Printf("Host_ShutdownServer: NET_SendToAll failed for %u clients\n", unreached);
}

} // namespace

void Host_ClientPrintf(const char* format, ...)
{
    char text[MAX_TEXT];
    FORMAT_ARGUMENTS(text, format);
    SV_WriteText(host_client->message, svc_print, text);
}

void Host_BroadcastPrintf(const char* format, ...)
{
    char text[MAX_TEXT];
    // Formatted once, before the loop, so each client gets the same text, cut at 1023 characters.
    FORMAT_ARGUMENTS(text, format);
    for (Client& client : SV_Clients()) {
        if (client.active && client.spawned)
            SV_WriteText(client.message, svc_print, text);
    }
}

void Host_ClientStuffText(const char* format, ...)
{
    char text[MAX_TEXT];
    FORMAT_ARGUMENTS(text, format);
    SV_WriteText(host_client->message, svc_stufftext, text);
}

void Host_DropClient(bool crash)
{
    Client& client = *host_client;
    // Makes a drop of an empty slot harmless, which Host_ShutdownServer relies on when it goes
    // through them all.
    if (!client.active)
        return;
    // Has to come before the fields are cleared, as it needs the connection, the entity and the
    // name.
    if (!crash)
        SeeOff(client);

    // The kind of peer must be read while the connection is still there.
    if (client.netconnection->peer_kind == PEER_BLAVIK)
        net_blavikconnected = false;
    NET_Close(client.netconnection);
    client.netconnection = nullptr;
    client.active = false;
    client.name[0] = '\0';
    client.old_frags = FRAGS_UNKNOWN;
    net_activeconnections--;

    // The slot is already inactive, so the loop passes over it. The others receive an empty name
    // and zero scores, which blanks its line on their scoreboards.
    for (Client& other : SV_Clients()) {
        if (other.active)
            SV_WriteScore(other.message, SV_SlotNumber(client), "", 0, 0);
    }
}

void Host_ShutdownServer(bool crash)
{
    if (!sv.active)
        return;
    // Cleared before anything else, so a shutdown requested again from within the steps below
    // returns at the check above.
    sv.active = false;
    if (cls.state == CLIENT_CONNECTED)
        CL_Disconnect();

    const double start = Sys_Seconds();
    // At least one round is made. The clock is checked only after a round that left something
    // waiting, so a dead connection can't hold up the shutdown for much longer than 3 seconds.
    while (!TryToFlush() && Sys_Seconds() - start <= FLUSH_SECONDS)
        Sys_Sleep();
    SayGoodbyeToAll();

    for (Client& client : SV_Clients()) {
        host_client = &client;
        Host_DropClient(crash);
    }
    sv = {};
    // Covers the slots up to the limit, not just those that the current maxclients allows.
    std::fill_n(svs.clients, svs.maxclientslimit, Client{});
}
