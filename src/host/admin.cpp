/*
 * Carries out the kick and identify commands. A kick finds its victim by slot number or exact
 * name, then makes the victim host_client for a moment, because the printing and dropping
 * functions act on that slot. Identify turns an address or a player into an IP log key and lists
 * the names known under it, asking the server's slots when a server runs here and the client's
 * scoreboard otherwise. Its name search is looser than the kick's: it accepts a part of a name and
 * glyphs that resemble each other.
 */
#include "host/admin.h"

#include "client/client.h"
#include "client/variables.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/parse.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/command_source.h"
#include "host/ip_log.h"
#include "net/loopback.h"
#include "server/server.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Glyphs that can pass for each other map to the same character.
constexpr std::array<char, 128> LOOK_ALIKES = [] {
    // Indexed by digit: 0 reads as "o", 1 as "l", 4 as "a", while 8 and 9 stand for themselves.
    // Thus "p4u1" and "Paul" fold to the same text.
    constexpr std::string_view DIGIT_SHAPES = "olzeasbt89";
    constexpr int GOLD_ZERO = 18;

    std::array<char, 128> table;
    // Characters not set below all become the same '.', so they match one another but no letter,
    // digit or bracket.
    table.fill('.');
    for (int digit = 0; digit < 10; digit++)
        table['0' + digit] = table[GOLD_ZERO + digit] = DIGIT_SHAPES[digit];
    for (int letter = 0; letter < 26; letter++)
        table['a' + letter] = table['A' + letter] = char('a' + letter);
    for (const unsigned char opening : std::string_view("\x10(<[{"))
        table[opening] = '[';
    for (const unsigned char closing : std::string_view("\x11)>]}"))
        table[closing] = ']';
    table['@'] = 'a';
    return table;
}();

// Players count from 1. Null when there is no such player.
Client* ActiveClient(int number)
{
    // The range is tested before the slot is read, which keeps a number of 0 or beyond maxclients
    // from indexing outside the array.
    const bool valid = number >= 1 && number <= svs.maxclients && svs.clients[number - 1].active;
    return valid ? &svs.clients[number - 1] : nullptr;
}

template <typename Matches>
Client* FindActiveClient(Matches matches)
{
    // Slots are tried in order, so when several players match, the lowest slot is the one found.
    for (Client& client : SV_Clients()) {
        if (client.active && matches(client.name))
            return &client;
    }
    return nullptr;
}

// A client may kick neither itself nor the player who hosts the game, which would end it for all.
bool MayKick(const Client& victim)
{
    // A command typed at the server's own console skips both limits.
    return cmd_source == src_command || (&victim != host_client && !Loop_IsServerEnd(*victim.netconnection));
}

const char* KickerName()
{
    if (cmd_source == src_client)
        return host_client->name;
    return sys_dedicated ? "Console" : cl_name.string;
}

const char* TextAfterArguments(int count)
{
    const char* text = Cmd_Args();
    // Each pass steps over one argument. For "# 3 bad manners" a count of 2 leaves " bad manners",
    // and the loop below drops the spaces.
    for (int i = 0; i < count; i++)
        text = COM_Parse(text);
    while (*text == ' ')
        text++;
    return text;
}

void ListAliases(const char* name, std::int32_t key)
{
    Con_Printf("known aliases for %.15s:\n", name);
    IPLog_ListNames(key);
}

void IdentifyOnServer(const char* who, int number)
{
    // A positive number selects by slot alone; zero or less means that `who` is to be taken as a
    // name.
    const Client* client = number > 0
                               ? ActiveClient(number)
                               : FindActiveClient([&](const char* name) { return Host_NamesLookAlike(who, name); });
    if (!client)
        Con_Printf("No such player\n");
    else if (const auto key = IPLog_KeyOfAddress(client->netconnection->address))
        ListAliases(client->name, *key);
    else
        Con_Printf("Could not determine IP information for %s\n", client->name);
}

const Scoreboard* FindScore(const char* who, int number)
{
    for (int slot = 0; slot < cl.maxclients; slot++) {
        // Slots are numbered from 0 here and players from 1, so player 3 is slot 2. The slot found
        // may be an empty one, which the caller recognises by its blank name.
        if (number > 0 ? slot == number - 1 : Host_NamesLookAlike(who, cl.scores[slot].name))
            return &cl.scores[slot];
    }
    return nullptr;
}

void IdentifyOnClient(const char* who, int number)
{
    const Scoreboard* score = FindScore(who, number);
    if (!score || !*score->name)
        Con_Printf("No such player\n");
    else if (score->addr)
        ListAliases(score->name, score->addr);
    else
        Con_Printf("No IP information for %.15s\nUse 'status'\n", score->name);
}

} // namespace

bool Host_NamesLookAlike(std::string_view typed, std::string_view name)
{
    // Masking with 127 folds the upper half of the character set onto the lower and keeps the
    // index inside the table, even where `char` is signed.
    const auto alike = [](char a, char b) { return LOOK_ALIKES[a & 127] == LOOK_ALIKES[b & 127]; };
    // An empty `typed` matches any name that isn't empty.
    return std::search(name.begin(), name.end(), typed.begin(), typed.end(), alike) != name.end();
}

void Host_Kick_f()
{
    if (!Host_AdmitAdminCommand() || Cmd_Argc() < 2)
        return;

    // "kick # 3" goes by number. With "#" alone there is no third argument, and it is looked up as
    // a name.
    const bool by_number = Cmd_Argc() > 2 && std::string_view(Cmd_Argv(1)) == "#";
    Client* victim = by_number ? ActiveClient(COM_ParseInt(Cmd_Argv(2)))
                               : FindActiveClient([](const char* name) { return COM_EqualNoCase(name, Cmd_Argv(1)); });
    if (!victim || !MayKick(*victim))
        return;

    // Must be taken before the exchange below, since for a client's command it reads the name from
    // host_client.
    const char* kicker = KickerName();
    Client* const served = std::exchange(host_client, victim);
    if (Cmd_Argc() > 2)
        Host_ClientPrintf("Kicked by %s: %s\n", kicker, TextAfterArguments(by_number ? 2 : 1));
    else
        Host_ClientPrintf("Kicked by %s\n", kicker);
    Host_DropClient(false);
    // The command's sender is served again, so whatever runs after this doesn't act on the freed
    // slot.
    host_client = served;
}

void Host_Identify_f()
{
    if (!IPLog_CheckAvailable())
        return;

    const char* who = Cmd_Argv(1);
    if (Cmd_Argc() < 2)
        Con_Printf("usage: identify <player number or name>\n");
    else if (const auto key = IPLog_KeyOfAddress(who))
        ListAliases(IPLog_KeyToString(*key), *key);
    else if (sv.active)
        IdentifyOnServer(who, COM_ParseInt(who));
    else
        IdentifyOnClient(who, COM_ParseInt(who));
}
