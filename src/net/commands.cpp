/*
 * Each command prints its setting when it has no argument and otherwise changes it. A new player
 * limit or port reaches the drivers through queued listen commands, which come back to the first
 * handler here.
 */
#include "net/commands.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/variables.h"
#include "net/driver.h"
#include "server/server.h"

#include <algorithm>

void NET_Listen_f()
{
    if (Cmd_Argc() < 2) {
        Con_Printf("\"listen\" is \"%u\"\n", listening);
        return;
    }
    listening = COM_ParseInt(Cmd_Argv(1)) != 0;
    NET_ForEachDriver([](NetDriver& driver) { driver.Listen(listening); });
}

void NET_MaxPlayers_f()
{
    if (Cmd_Argc() < 2) {
        Con_Printf("\"maxplayers\" is \"%u\"\n", svs.maxclients);
        return;
    }
    if (sv.active) {
        Con_Printf("maxplayers can not be changed while a server is running.\n");
        return;
    }

    const int asked = COM_ParseInt(Cmd_Argv(1));
    // With a limit of 16, asking for 0 gives 1 and asking for 20 gives 16; the message below
    // covers just the second case.
    svs.maxclients = std::clamp(asked, 1, svs.maxclientslimit);
    if (asked > svs.maxclientslimit)
        Con_Printf("\"maxplayers\" set to \"%u\"\n", svs.maxclients);

    const bool multiplayer = svs.maxclients > 1;
    if (multiplayer != listening)
        Cbuf_AddText(multiplayer ? "listen 1\n" : "listen 0\n");
    Cvar_Set(deathmatch, multiplayer ? "1" : "0");
}

void NET_Port_f()
{
    constexpr int HIGHEST_PORT = 65534;

    if (Cmd_Argc() < 2) {
        Con_Printf("\"port\" is \"%u\"\n", host_port);
        return;
    }
    const int port = COM_ParseInt(Cmd_Argv(1));
    if (port < 1 || port > HIGHEST_PORT) {
        Con_Printf("Bad value, must be between 1 and %d\n", HIGHEST_PORT);
        return;
    }

    // The default changes too, because connecting to a name without a port sets host_port back to
    // it.
    default_host_port = host_port = port;
    if (listening)
        Cbuf_AddText("listen 0\nlisten 1\n");
}
