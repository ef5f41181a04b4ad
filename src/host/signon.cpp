/*
 * Takes a joining client through three requests: prespawn sends the sign-on buffer, spawn brings
 * the player into the level and sends the state of the game, and begin marks the client as
 * spawned. The first two close their data with a stage number and set sendsignon. The flags in the
 * client record keep the order: begin does nothing before spawn, and the first two are refused
 * once the client has spawned. Typed at the console, each just prints a message.
 */
#include "host/signon.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "host/clients.h"
#include "net/net.h"
#include "progs/edict.h"
#include "progs/progs.h"
#include "server/callbacks.h"
#include "server/server.h"

#include <algorithm>

namespace {

constexpr int STAGE_BASELINES = 2;
constexpr int STAGE_GAME_STATE = 3;
// The two bytes that EndStage appends, which the room check in Host_Prespawn_f has to count.
constexpr int STAGE_MESSAGE_SIZE = 2;

bool SentByClient(const char* command)
{
    if (cmd_source == src_command)
        Con_Printf("%s is not valid from the console\n", command);
    return cmd_source == src_client;
}

void EndStage(Client& client, int stage)
{
    MSG_WriteByte(client.message, svc_signonnum);
    MSG_WriteByte(client.message, stage);
    client.sendsignon = true;
}

// Wiping the edict comes first, and its fields and the parms have to be in place before the game
// logic runs, connect function before spawn function. A player connected for 600 seconds at level
// time 20 came from an earlier level and is not announced.
void CreatePlayer(Client& client)
{
    Edict& player = *client.edict;
    ED_ClearEdict(player);
    player.fields.colormap = float(NUM_FOR_EDICT(player));
    player.fields.team = float((client.colors & 15) + 1);
    player.fields.net_name = PR_StringValue(client.name);
    std::copy_n(client.spawn_parms, NUM_SPAWN_PARMS, pr_globals->parms);

    SV_RunNow(player, pr_globals->client_connect_func);
    // Those who came along from the last level are not announced again.
    if (NET_SecondsConnected(*client.netconnection) <= sv.time)
        Sys_Printf("%s entered the game\n", client.name);
    SV_RunNow(player, pr_globals->client_spawn_func);
}

void WriteScoreboard(Sizebuf& message)
{
    // Covers every slot that SV_Clients() yields, without asking whether it is active.
    for (const Client& client : SV_Clients())
        SV_WriteScore(message, SV_SlotNumber(client), client.name, client.old_frags, client.colors);
}

void WriteLightStyles(Sizebuf& message)
{
    for (int style = 0; style < MAX_LIGHTSTYLES; style++) {
        MSG_WriteByte(message, svc_lightstyle);
        MSG_WriteByte(message, style);
        MSG_WriteString(message, sv.lightstyles[style]);
    }
}

void WriteLevelTallies(Sizebuf& message)
{
    const struct {
        Stat stat;
        float count;
    } tallies[] = {
        {STAT_TOTALSECRETS, pr_globals->secrets_total},
        {STAT_TOTALMONSTERS, pr_globals->monsters_total},
        {STAT_SECRETS, pr_globals->secrets_found},
        {STAT_MONSTERS, pr_globals->monsters_killed},
    };
    for (const auto& [stat, count] : tallies) {
        MSG_WriteByte(message, svc_updatestat);
        MSG_WriteByte(message, stat);
        MSG_WriteLong(message, FloatToInt(count));
    }
}

void WriteGameState(Client& client)
{
    Sizebuf& message = client.message;
    // Starts from an empty buffer: whatever was still queued in it for this client is dropped.
    SZ_Clear(message);
    MSG_WriteByte(message, svc_time);
    MSG_WriteFloat(message, float(sv.time));
    WriteScoreboard(message);
    WriteLightStyles(message);
    WriteLevelTallies(message);

    // Without the roll: a saved game may have caught the player leaning, and the view would stay so.
    const Vector3& angles = client.edict->fields.angles;
    SV_WriteSetAngle(message, {angles[PITCH], angles[YAW], 0});
    SV_WriteClientData(*client.edict, message);
}

} // namespace

void Host_Prespawn_f()
{
    if (!SentByClient("prespawn"))
        return;

    Client& client = *host_client;
    if (client.spawned) {
        Con_Printf("prespawn not valid -- already spawned\n");
    } else if (sv.signon.cursize + STAGE_MESSAGE_SIZE > client.message.room()) {
        // With room for 8000 bytes, a sign-on of 7998 still fits along with the stage number; at
        // 7999 the client is dropped before anything is written.
        Con_Printf("Signon buffer of %i bytes is too large for %s\n", sv.signon.cursize, client.name);
        Host_DropClient(false);
    } else {
        SZ_Write(client.message, sv.signon.contents());
        EndStage(client, STAGE_BASELINES);
    }
}

// In a loaded game the player's edict comes from the file and CreatePlayer would wipe it, so
// spawning only lifts the pause. A client that asks again before begin gets the state anew, but
// the player is not created twice.
void Host_Spawn_f()
{
    if (!SentByClient("spawn"))
        return;

    Client& client = *host_client;
    if (client.spawned) {
        Con_Printf("Spawn not valid -- already spawned\n");
        return;
    }

    // The game logic hears of a player once per level, however often the client asks.
    if (sv.loadgame)
        sv.paused = false;
    else if (!client.entered)
        CreatePlayer(client);
    client.entered = true;

    WriteGameState(client);
    EndStage(client, STAGE_GAME_STATE);
    client.spam_time = 0;
}

void Host_Begin_f()
{
    if (SentByClient("begin") && host_client->entered)
        host_client->spawned = true;
}
