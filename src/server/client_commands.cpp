#include "server/client_commands.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/parse.h"
#include "foundation/text.h"
#include "host/host.h"
#include "server/server.h"

#include <algorithm>

namespace {

// Whose reliable streams a command fills when it is repeated.
enum class Reach { sender, others };

struct AllowedCommand {
    std::string_view name;
    Reach reach = Reach::sender;
};

constexpr AllowedCommand ALLOWED_COMMANDS[] = {
    {"status"},
    {"ping"},
    {"prespawn"},
    {"spawn"},
    {"begin"},
    {"god"},
    {"notarget"},
    {"fly"},
    {"noclip"},
    {"give"},
    {"kick"},
    {"ban"},
    {"name", Reach::others},
    {"color", Reach::others},
    {"say", Reach::others},
    {"say_team", Reach::others},
    {"tell", Reach::others},
    {"kill", Reach::others},
    {"pause", Reach::others},
    {"kcexec", Reach::others},
};

// A client floods when it sends more than eight such commands at once, or goes on at more than four a second.
constexpr double COMMAND_SECONDS = 0.25;
constexpr double BURST_SECONDS = 8 * COMMAND_SECONDS;

// The part of every stream that a flood must leave to the game.
constexpr int STREAM_RESERVE = 3000;

// The word is cut by the tokenizer that will run the line, so the two cannot disagree about the command's name.
const AllowedCommand* FindAllowed(const char* line)
{
    COM_Parse(line);
    for (const AllowedCommand& command : ALLOWED_COMMANDS) {
        if (COM_StartsWithNoCase(line, command.name) && COM_EqualNoCase(com_token, command.name))
            return &command;
    }
    return nullptr;
}

// Counts one more command, and tells whether it is part of a flood. Any flood is forgotten after a short silence.
bool CountTowardFlood(Client& sender)
{
    const double ahead = std::clamp(sender.flood_time - realtime, 0.0, BURST_SECONDS) + COMMAND_SECONDS;
    sender.flood_time = realtime + ahead;
    return ahead > BURST_SECONDS;
}

bool IsNearlyFull(const Client& client)
{
    const int still_to_come = sv.reliable_datagram.cursize + (client.entered ? 0 : sv.signon.cursize);
    return client.active && client.message.room() - still_to_come < STREAM_RESERVE;
}

// A stream that overflows drops its client, so a flood would throw everybody else out. It takes both a flood and a full
// stream to lose a command: bursts that fit get through, and a client that has stopped reading silences nobody.
bool EndangersOthers(Client& sender)
{
    return CountTowardFlood(sender) && std::ranges::any_of(SV_Clients(), IsNearlyFull);
}

} // namespace

void SV_RunClientCommand(Client& client, const char* line)
{
    const AllowedCommand* command = FindAllowed(line);
    if (!command)
        Con_DevPrintf("%s tried to %s\n", client.name, line);
    else if (command->reach == Reach::sender || !EndangersOthers(client))
        Cmd_ExecuteString(line, src_client);
    else
        Con_DevPrintf("%s floods; dropped %s\n", client.name, line);
}
