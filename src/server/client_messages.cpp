// Reads what the clients have sent: moves, commands and goodbyes.

#include "foundation/system.h"
#include "host/clients.h"
#include "host/local_player.h"
#include "net/net.h"
#include "progs/edict.h"
#include "server/client_commands.h"
#include "server/server.h"
#include "server/steering.h"

#include <algorithm>

namespace {

constexpr int END_OF_MESSAGE = -1;
constexpr float MIN_PITCH = -70;
constexpr float MAX_PITCH = 80;

// Far more than a client sends between two frames. One that never stops sending must not hold the frame up.
constexpr int MAX_MESSAGES_PER_FRAME = 256;

// The width of an angle on the wire depends on the kind of client. The braces matter: their
// elements are evaluated from left to right, so the three reads happen in wire order.
Vector3 ReadViewAngles(Client& client)
{
    const auto read_angle = client.netconnection->peer_kind == PEER_HOLVARIN ? MSG_ReadAngle16 : MSG_ReadAngle;
    Vector3 angles = {read_angle(), read_angle(), read_angle()};

    const float limited = std::clamp(angles[PITCH], MIN_PITCH, MAX_PITCH);
    // The client is told the corrected angles too, or its own view would differ from the server's.
    // A pitch of 85, for example, comes back as 80.
    if (!hv_fullpitch.value && limited != angles[PITCH]) {
        angles[PITCH] = limited;
        SV_WriteSetAngle(client.message, angles);
    }
    return angles;
}

void SV_ReadClientMove(Client& client)
{
    // The move begins with a time stamp: 10.4 read at sv.time 10.5 records a ping of 0.1. The
    // counter only grows, and the remainder makes the array a ring in which the newest ping
    // replaces the oldest.
    client.ping_times[client.num_pings++ % NUM_PING_TIMES] = float(sv.time - MSG_ReadFloat());

    EntityFields& player = client.edict->fields;
    player.view_angle = ReadViewAngles(client);
    client.cmd.forwardmove = float(MSG_ReadShort());
    client.cmd.sidemove = float(MSG_ReadShort());
    client.cmd.upmove = float(MSG_ReadShort());

    const int buttons = MSG_ReadByte();
    player.attack_button = (buttons & BUTTON_ATTACK) != 0;
    player.jump_button = (buttons & BUTTON_JUMP) != 0;

    // An impulse stays until the game logic has seen it.
    if (const int impulse = MSG_ReadByte())
        player.impulse = float(impulse);
}

// Carries out net_message. False when the client is to be dropped.
bool ParseMessage(Client& client)
{
    MSG_BeginReading();
    // A command may deactivate this very client. The loop then ends and the result is false, even
    // if the message holds more.
    while (client.active) {
        // Catches a command that read past the end of the message, before another code is taken
        // from it.
        if (msg_badread) {
            Sys_Printf("SV_ReadClientMessage: badread\n");
            return false;
        }
        switch (MSG_ReadChar()) {
        case END_OF_MESSAGE: return true;
        case clc_nop: break;
        case clc_disconnect: return false;
        case clc_move: SV_ReadClientMove(client); break;
        case clc_stringcmd: SV_RunClientCommand(client, MSG_ReadString()); break;
        default: Sys_Printf("SV_ReadClientMessage: unknown command char\n"); return false;
        }
    }
    return false;
}

// Reaching the message limit counts as success: the client stays, and the rest is left for a later
// call.
bool SV_ReadClientMessage(Client& client)
{
    for (int count = 0; count < MAX_MESSAGES_PER_FRAME; count++) {
        const Received received = NET_GetMessage(client.netconnection);
        if (received == Received::Nothing)
            return true;
        if (received == Received::Error) {
            Sys_Printf("SV_ReadClientMessage: NET_GetMessage failed\n");
            return false;
        }
        if (!ParseMessage(client))
            return false;
    }
    return true;
}

} // namespace

void SV_RunClients()
{
    for (Client& client : SV_Clients()) {
        // Set before anything is read, because client commands and Host_DropClient work on
        // host_client instead of taking a client from here.
        host_client = &client;
        if (!client.active)
            continue;
        sv_player = client.edict;

        // Messages are read even while time stands still, so commands still work in a pause. A
        // client that has not spawned gets its move cleared, so that input from the sign-on does
        // not carry over.
        if (!SV_ReadClientMessage(client))
            Host_DropClient(false);
        else if (!client.spawned)
            client.cmd = {};
        else if (SV_TimeRuns())
            SV_ClientThink(*client.edict, client.cmd);
    }
}

// With a single slot the game also stands still while the keys go elsewhere than to the game. With
// more slots only a pause stops it.
bool SV_TimeRuns()
{
    return !sv.paused && (svs.maxclients > 1 || Host_KeysGoToGame());
}
