/*
 * Decides by cmd_source whether a command runs here or is forwarded, and sends replies to the
 * client or the console accordingly.
 */
#include "host/command_source.h"

#include "client/forward.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "progs/progs.h"
#include "server/server.h"

bool Host_ForwardIfTyped()
{
    if (cmd_source != src_command)
        return false;
    Cmd_ForwardToServer();
    return true;
}

bool Host_AdmitAdminCommand()
{
    if (cmd_source == src_client)
        return pr_globals->deathmatch == 0;
    // A typed command runs here if a server does. Otherwise the call forwards it and this yields
    // false, so the caller stops.
    return sv.active || !Host_ForwardIfTyped();
}

void Host_ReplyPrintf(const char* format, ...)
{
    char text[1024];
    FORMAT_ARGUMENTS(text, format);
    if (cmd_source == src_client)
        Host_ClientPrintf("%s", text);
    else
        Con_Printf("%s", text);
}
