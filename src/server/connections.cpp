/*
 * Takes waiting connections, gives each a free client slot, and writes the greeting that begins
 * the sign-on into that client's message. SV_CheckForNewClients empties the queue of connections;
 * SV_ConnectClient resets the slot, settles the spawn parameters and ends with SV_SendServerInfo.
 * That last step relies on the slot's connection, edict and message buffer being in place, and it
 * sets the sign-on state back to its start.
 */
#include "server/connections.h"

#include "foundation/console.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/variables.h"
#include "net/net.h"
#include "progs/edict.h"
#include "progs/execute.h"
#include "progs/progs.h"
#include "server/server.h"
#include "sys/version.h"

#include <algorithm>

namespace {

constexpr int MAX_TITLE = 2048;

// The control characters are the pieces of bars and frames in the console's font.
constexpr const char* BANNER = "\n\35"
                               "\36\36\36\36\36\36\36\36\36\36\36\36\36\36\36\36\36\36"
                               "\36\36\36\36\36\36\36\36\36\36\36\36\36\36\36\36\36"
                               "\37\n\n   \1\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\2\3";
constexpr char VERSION_FORMAT[] = "\2\n   \4Holvarin Server Version %4.2f\6\n   \7"
                                  "\10\10\10\10\10\10\10\10\10\10\10\10\10\10"
                                  "\10\10\10\10\10\10\10\10\10\10\10\10\10\10\11";

// Entry 0 is not sent, so the receiver has to number the names from 1. The list ends at the first
// null or at the end of the array, and an empty string marks that end for the client: entries 1
// and 2 followed by a null give two names and "".
void WritePrecacheList(Sizebuf& message, std::span<const char* const> precache)
{
    for (size_t index = 1; index < precache.size() && precache[index]; index++)
        MSG_WriteString(message, precache[index]);
    MSG_WriteString(message, "");
}

void WriteLevel(Sizebuf& message)
{
    const EntityFields& world = EDICT_NUM(0).fields;
    char title[MAX_TITLE];
    COM_CopyString(title, PR_String(world.message));

    MSG_WriteByte(message, svc_serverinfo);
    MSG_WriteLong(message, PROTOCOL_VERSION);
    MSG_WriteByte(message, svs.maxclients);
    // Coop wins when both variables are set.
    MSG_WriteByte(message, !coop.value && deathmatch.value ? GAME_DEATHMATCH : GAME_COOP);
    MSG_WriteString(message, title);
    WritePrecacheList(message, sv.model_precache);
    WritePrecacheList(message, sv.sound_precache);

    const int track = FloatToInt(world.sounds);
    MSG_WriteByte(message, svc_cdtrack);
    MSG_WriteByte(message, track);
    MSG_WriteByte(message, track); // the one to loop
}

void Announce(const KSocket& connection)
{
    switch (connection.peer_kind) {
    case PEER_HOLVARIN: Con_DevPrintf("Holvarin Client %s connected\n", connection.address); break;
    case PEER_BLAVIK: Con_Printf("Blavik Client %s connected\n", connection.address); break;
    default: Con_DevPrintf("Client %s connected\n", connection.address);
    }
}

void SV_ConnectClient(Client& client, KSocket& connection)
{
    Announce(connection);

    float loaded_parms[NUM_SPAWN_PARMS];
    // Saved across the reset of the slot: after loading a game, the parameters already in the slot
    // are the ones to keep.
    std::ranges::copy(client.spawn_parms, loaded_parms);

    client = {};
    client.active = true;
    client.netconnection = &connection;
    // Edict 0 is the world, so slot 0 owns edict 1.
    client.edict = &EDICT_NUM(SV_SlotNumber(client) + 1);
    client.message = SZ_Over(client.message_buffer);
    // An overflow is to be noted in the buffer and cost this client its connection, not stop the
    // server.
    client.message.allowoverflow = true;
    COM_CopyString(client.name, "unconnected");

    // Counted before any game logic runs: an error there drops the client, which counts it off again.
    net_activeconnections++;
    if (connection.peer_kind == PEER_BLAVIK)
        net_blavikconnected = true;

    // The function leaves its results in the parms globals, from which the next line copies them.
    // A loaded game skips it and gets its saved values back.
    if (!sv.loadgame)
        PR_ExecuteProgram(pr_globals->new_parms_func);
    std::ranges::copy(sv.loadgame ? loaded_parms : pr_globals->parms, client.spawn_parms);
    SV_SendServerInfo(client);
}

// Running out of slots is fatal, so NET_CheckNewConnections must not hand over a connection while
// every slot is taken.
Client& FreeSlot()
{
    for (Client& client : SV_Clients()) {
        if (!client.active)
            return client;
    }
    Sys_Error("SV_CheckForNewClients: no free clients");
}

} // namespace

void SV_SendServerInfo(Client& client)
{
    Sizebuf& message = client.message;
    SV_WriteText(message, svc_print, BANNER);
    SV_WriteText(message, svc_print, COM_FormatTemp(VERSION_FORMAT, ENGINE_VERSION_NUMBER));
    WriteLevel(message);

    MSG_WriteByte(message, svc_setview);
    MSG_WriteShort(message, NUM_FOR_EDICT(*client.edict));
    if (!hv_fullpitch.value && client.netconnection->peer_kind != PEER_BLAVIK)
        SV_WriteText(message, svc_stufftext, "hv_fullpitch 0; cl_fullpitch 0\n");

    MSG_WriteByte(message, svc_signonnum);
    MSG_WriteByte(message, 1);
    client.sendsignon = true;
    // A client that was already playing has to sign on again as well; until it has spawned,
    // SV_RunClients discards its moves.
    client.entered = client.spawned = false;
}

void SV_CheckForNewClients()
{
    while (KSocket* connection = NET_CheckNewConnections()) {
        // Tested after each fetch, since the fetch itself can end the level. The connection just
        // received has no slot yet and must be closed here.
        if (!sv.active) { // a remote console command has just ended the level
            NET_Close(connection);
            return;
        }
        SV_ConnectClient(FreeSlot(), *connection);
    }
}
