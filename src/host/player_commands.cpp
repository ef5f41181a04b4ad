/*
 * The commands work in two passes. Typed at the console, a command sets a variable or a request
 * flag and is forwarded to the server; there it runs again for host_client, with cmd_source at
 * src_client, and makes the change or prints the list. Status differs when a server runs on this
 * machine, which then answers its console directly. A new name or colour goes to the client
 * record, its edict and a reliable message together, so that the three agree.
 */
#include "host/player_commands.h"

#include "client/client.h"
#include "client/forward.h"
#include "client/move.h"
#include "client/variables.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/chat.h"
#include "host/clients.h"
#include "host/command_source.h"
#include "host/ip_log.h"
#include "net/net.h"
#include "net/udp_driver.h"
#include "progs/edict.h"
#include "progs/progs.h"
#include "server/server.h"
#include "sys/version.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int MAX_NAME_LENGTH = 15;
constexpr int HIGHEST_PLAIN_COLOR = 13; // the two above it glow in the dark

void ForwardIfConnected()
{
    if (cls.state == CLIENT_CONNECTED)
        Cmd_ForwardToServer();
}

void Rename(Client& client, const char* name)
{
    // A view into client.name rather than a copy, so it has to be compared and printed before the
    // new name overwrites it.
    const std::string_view old_name = client.name;
    if (!old_name.empty() && old_name != "unconnected" && old_name != name)
        Con_Printf("%s renamed to %s\n", client.name, name);

    COM_CopyString(client.name, name);
    client.edict->fields.net_name = PR_StringValue(client.name);
    client.change_time = sv.time;
    if (const auto key = IPLog_KeyOfAddress(client.netconnection->address))
        IPLog_Add(*key, name);

    // Two bytes for the message type and the slot, then the name with its NUL.
    std::uint8_t storage[2 + sizeof client.name];
    Sizebuf message = SZ_Over(storage);
    MSG_WriteByte(message, svc_updatename);
    MSG_WriteByte(message, SV_SlotNumber(client));
    MSG_WriteString(message, name);
    SV_AppendReliable(message);
}

// The mask wraps a number into 0 to 15 before the cap applies: 16 gives 0, while 15 and -1 give 13
// unless sv_allcolors is set.
int ParseColor(const char* text)
{
    const int color = COM_ParseInt(text) & 15;
    return sv_allcolors.value != 0 ? color : std::min(color, HIGHEST_PLAIN_COLOR);
}

void Recolor(Client& client, int colors)
{
    // The low four bits are the bottom colour: 77 is 4 * 16 + 13, so bottom is 13 and the team 14.
    const int bottom = colors & 15;
    client.colors = colors;
    client.edict->fields.team = float(bottom + 1);
    if (bottom != 0)
        client.change_time = sv.time;

    std::uint8_t storage[3];
    Sizebuf message = SZ_Over(storage);
    MSG_WriteByte(message, svc_updatecolors);
    MSG_WriteByte(message, SV_SlotNumber(client));
    MSG_WriteByte(message, colors);
    SV_AppendReliable(message);
}

// Clients scan these lines for their IP logs, each print by itself.
void PrintPlayerStatus(const Client& client)
{
    const KSocket& sock = *client.netconnection;
    const int seconds = FloatToInt(NET_SecondsConnected(sock));
    Host_ReplyPrintf("#%-2u %-16.16s  %3i  %2i:%02i:%02i\n", SV_SlotNumber(client) + 1, client.name,
                     FloatToInt(client.edict->fields.frags), seconds / 3600, seconds / 60 % 60, seconds % 60);
    // Only this machine's console gets the full address; for a client that asks, NET_PublicAddress
    // decides what is shown.
    Host_ReplyPrintf("   %s\n", cmd_source == src_command ? sock.address : NET_PublicAddress(sock));
}

void RequestPings()
{
    if (Cmd_Argc() == 2 && cls.state != CLIENT_CONNECTED)
        return;

    // While connected, "ping +50" sets hv_lag to "50" and asks the server nothing.
    if (Cmd_Argc() == 2 && *Cmd_Argv(1) == '+') {
        Cvar_Set(hv_lag, Cmd_Argv(1) + 1);
    } else {
        cl.ping_requested = true;
        Cmd_ForwardToServer();
    }
}

} // namespace

void Host_Name_f()
{
    if (Cmd_Argc() < 2) {
        Con_Printf("\"name\" is \"%s\"\n", cl_name.string);
        return;
    }

    // Zeroed because the replacements below run over all 16 characters, also those past the end of
    // a short name.
    char name[MAX_NAME_LENGTH + 1] = {};
    COM_CopyString(name, Cmd_Argc() == 2 ? Cmd_Argv(1) : Cmd_Args());
    // A line end within the name would split the one-line messages that show it.
    std::ranges::replace(name, '\n', ' ');
    std::ranges::replace(name, '\r', HARMLESS_RETURN);

    if (cmd_source == src_client) {
        Rename(*host_client, name);
    } else if (std::string_view(name) != cl_name.string) {
        Cvar_Set(cl_name, name);
        ForwardIfConnected();
    }
}

void Host_Color_f()
{
    if (Cmd_Argc() < 2) {
        const int colors = FloatToInt(cl_color.value);
        Con_Printf("\"color\" is \"%i %i\"\n", colors / 16, colors & 15);
        Con_Printf("color <0-13> [0-13]\n");
        return;
    }

    // A single number serves for both halves: "color 4" gives 68, "color 4 13" gives 77.
    const int colors = ParseColor(Cmd_Argv(1)) * 16 + ParseColor(Cmd_Argv(Cmd_Argc() == 2 ? 1 : 2));
    if (cmd_source == src_command) {
        Cvar_SetValue(cl_color, float(colors));
        ForwardIfConnected();
    } else if (colors != host_client->colors) {
        Recolor(*host_client, colors);
    }
}

void Host_Status_f()
{
    if (cmd_source == src_command && !sv.active) {
        cl.status_requested = true;
        Cmd_ForwardToServer();
        return;
    }

    Host_ReplyPrintf("host:    %s (anti-wallhack %s)\n", hostname.string,
                     sv_cullentities.value != 0 ? "on [mode: players]" : "off");
    Host_ReplyPrintf("version: %s %4.2f \n", ENGINE_NAME, ENGINE_VERSION_NUMBER);
    if (tcpip_available)
        Host_ReplyPrintf("tcp/ip:  %s\n", local_tcpip_address);
    Host_ReplyPrintf("map:     %s\n", sv.name);
    Host_ReplyPrintf("players: %i active (%i max)\n\n", net_activeconnections, svs.maxclients);
    for (const Client& client : SV_Clients()) {
        if (client.active)
            PrintPlayerStatus(client);
    }
}

void Host_Ping_f()
{
    if (cmd_source == src_command) {
        RequestPings();
        return;
    }

    Host_ClientPrintf("Client ping times:\n");
    for (const Client& client : SV_Clients()) {
        if (!client.active)
            continue;
        // The times are in seconds and the mean is taken over the whole array; 0.05 prints as 50.
        const float mean =
            std::accumulate(std::begin(client.ping_times), std::end(client.ping_times), 0.0f) / NUM_PING_TIMES;
        Host_ClientPrintf("%4i %s\n", FloatToInt(mean * 1000), client.name);
    }
}
