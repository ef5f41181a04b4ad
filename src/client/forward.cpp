/*
 * Sends console commands to the server by appending them to the reliable message in cls.
 * Cmd_ForwardToServer rebuilds the line from the parsed command and hands it to
 * CL_SendStringCommand, which checks the space first, so a command is never written in part.
 */
#include "client/forward.h"

#include "client/chat_macros.h"
#include "client/client.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"

#include <cstring>

void Cmd_ForwardToServer()
{
    const char* command = Cmd_Argv(0);
    if (cls.state != CLIENT_CONNECTED) {
        Con_Printf("Can't \"%s\", not connected\n", command);
        return;
    }
    if (cls.demoplayback)
        return;

    const char* arguments = Cmd_Argc() > 1 ? Cmd_Args() : "\n";
    if (COM_EqualNoCase(command, "say") || COM_EqualNoCase(command, "say_team"))
        arguments = CL_ExpandChatMacros(arguments);
    // For "cmd" the word itself is left out, so "cmd status" sends "status".
    CL_SendStringCommand(COM_EqualNoCase(command, "cmd") ? arguments : COM_FormatTemp("%s %s", command, arguments));
}

void CL_SendStringCommand(const char* text)
{
    constexpr size_t CODE_AND_NUL = 2;
    if (std::strlen(text) + CODE_AND_NUL > size_t(cls.message.room())) {
        Con_Printf("Too many commands for the server; one was dropped\n");
        return;
    }
    MSG_WriteByte(cls.message, clc_stringcmd);
    MSG_WriteString(cls.message, text);
}
