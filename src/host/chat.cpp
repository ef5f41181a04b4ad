/*
 * Turns say, say_team and tell into lines of print text in the listeners' reliable messages. A say
 * typed at a server's console is spoken in the host's name; one from a client must first pass the
 * mute and flood rules, which keep their running account in the client's slot. The line is built
 * in a fixed buffer, speaker first, so an overlong text loses its end and never the name in front.
 * Broadcast then hands it to the spawned players and prints it locally.
 */
#include "host/chat.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/command_source.h"
#include "host/variables.h"
#include "net/net.h"
#include "progs/edict.h"
#include "server/server.h"

#include <algorithm>

namespace {

// The leading chat mark counts towards this too.
constexpr int MAX_CHAT_LENGTH = 62; // of the speaker's name and the text together
constexpr double CHANGE_MUTE_SECONDS = 1;

using ChatLine = char[MAX_CHAT_LENGTH + 1];

// The command's whole argument text, without the quotes that the chat prompt puts round it.
std::string_view SpokenText()
{
    std::string_view text = Cmd_Args();
    if (text.starts_with('"')) {
        text.remove_prefix(1);
        // A lone quote is already used up by the prefix, and taking a suffix from an empty view
        // would be undefined.
        text.remove_suffix(text.empty() ? 0 : 1);
    }
    return text;
}

void Deliver(Client& listener, const ChatLine& line)
{
    // The newline is added in a larger buffer, so even a line that was cut to fit still ends with
    // one.
    SV_WriteText(listener.message, svc_print, COM_FormatTemp("%s\n", line));
}

bool IsProxy(const Client& client)
{
    return client.netconnection->peer_kind == PEER_BLAVIK;
}

// Every attempt costs hv_spam_rate seconds, of which a quiet player can save up hv_spam_grace times as many.
bool PayForMessage(Client& client)
{
    const double savings = hv_spam_grace.value * hv_spam_rate.value;
    // With a rate of 2 and a grace of 3, a quiet player at time 100 starts from 94. Three messages
    // move spam_time to 96, 98 and 100 and pass; a fourth moves it to 102 and is refused. Refused
    // attempts are charged as well, so hammering away prolongs the silence.
    client.spam_time = std::max(client.spam_time, sv.time - savings) + hv_spam_rate.value;
    return client.spam_time <= sv.time;
}

bool MaySpeak(Client& client)
{
    // Tested before paying, so attempts during the connection mute cost nothing. The mute after a
    // change, below, comes after payment and does charge.
    if (hv_connectmute.value != 0 && NET_SecondsConnected(*client.netconnection) < hv_connectmute.value)
        return false;
    if (!PayForMessage(client))
        return false;
    return hv_tempmute.value == 0 || sv.time - client.change_time >= CHANGE_MUTE_SECONDS || IsProxy(client);
}

// To the team of `teammate`, or to all when that is null.
void Broadcast(const ChatLine& line, const Client* teammate)
{
    for (Client& listener : SV_Clients()) {
        // An active client that has not spawned yet is still signing on and gets no chat.
        if (!listener.active || !listener.spawned)
            continue;
        if (!teammate || listener.edict->fields.team == teammate->edict->fields.team)
            Deliver(listener, line);
    }

    // Skips the chat mark, which both callers put first in the line.
    const char* unmarked = line + 1;
    if (hv_logbinds.value != 0)
        Con_Printf("%s\n", unmarked);
    else
        Sys_Printf("%s\n", unmarked);
}

void SayAsServer()
{
    ChatLine line;
    COM_FormatString(line, "%c<%s> ", CON_MARK_CHAT, hostname.string);
    COM_AppendString(line, SpokenText());
    Broadcast(line, nullptr);
}

void SayAsPlayer(const Client& speaker, bool team_only)
{
    if (hv_showedict.value != 0)
        Sys_Printf("#%d ", NUM_FOR_EDICT(*speaker.edict));

    // Zeroed because the replacement below runs over the whole array, including what lies behind
    // the NUL.
    ChatLine line = {};
    COM_FormatString(line, team_only ? "%c(%s): " : "%c%s: ", CON_MARK_CHAT, speaker.name);
    COM_AppendString(line, SpokenText());
    if (hv_removecr.value != 0)
        std::ranges::replace(line, '\r', HARMLESS_RETURN);
    Broadcast(line, team_only ? &speaker : nullptr);
}

void Host_Say(bool team)
{
    // On a dedicated server a typed line is not forwarded but falls through to be spoken by the
    // server itself.
    if ((!sys_dedicated && Host_ForwardIfTyped()) || Cmd_Argc() < 2)
        return;

    // There is no speaking player for a console command, so host_client is used only in the other
    // branch.
    if (cmd_source == src_command)
        SayAsServer();
    else if (MaySpeak(*host_client))
        SayAsPlayer(*host_client, team && teamplay.value != 0);
}

} // namespace

void Host_Say_f()
{
    Host_Say(false);
}

void Host_Say_team_f()
{
    Host_Say(true);
}

void Host_Tell_f()
{
    if (Host_ForwardIfTyped())
        return;
    if (!IsProxy(*host_client)) {
        Host_ClientPrintf("%cTell is diabled on this server\n", CON_MARK_CHAT);
        return;
    }
    if (Cmd_Argc() < 3)
        return;

    ChatLine line;
    COM_FormatString(line, "%s: ", host_client->name);
    COM_AppendString(line, SpokenText());
    for (Client& listener : SV_Clients()) {
        // Only the first player of that name hears it, and the sender is told nothing if there is
        // none.
        if (listener.active && listener.spawned && COM_EqualNoCase(listener.name, Cmd_Argv(1))) {
            Deliver(listener, line);
            return;
        }
    }
}
