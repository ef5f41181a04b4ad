/*
 * Lets a console command ask a server for its players, its rules or the output of a command,
 * without holding up the game. The command resolves the server, opens a socket for the query and
 * sends the first request. A poll procedure then hands replies to the take_replies of the query's
 * kind until that reports the end or the polls run out, and closes the socket. The shared `query`
 * record holds the state between polls, and its kind pointer doubles as the busy flag.
 */
#include "net/remote_queries.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/local_player.h"
#include "net/control.h"
#include "net/datagram.h"
#include "net/handshake.h"
#include "net/poll.h"
#include "net/protocol.h"
#include "net/rcon.h"
#include "net/search.h"

namespace {

// Together with the periods of a kind this sets how long silence is borne: for rcon 0.05 + 19 *
// 0.25, or about 4.8 seconds.
constexpr int POLLS = 20;

struct QueryKind {
    double first_poll; // seconds
    double poll_period;
    bool (*take_replies)(); // true when the query is over
    const char* unanswered; // printed when the polls run out
};

struct Query {
    const QueryKind* kind; // null while none runs
    ControlLink server;
    int slots; // of the server, as far as we know
    int polls_left;
};

Query query;
char default_server[NET_NAMELEN];

void PollQuery();
PollProcedure query_poll{PollQuery};

void PollQuery()
{
    const QueryKind& kind = *query.kind;
    if (!kind.take_replies()) {
        if (--query.polls_left > 0) {
            NET_SchedulePollProcedure(query_poll, kind.poll_period);
            return;
        }
        Con_Printf("%s", kind.unanswered);
    }
    // Both endings meet here, a finished query and one whose polls ran out. Clearing the kind is
    // what lets MayStart admit the next command.
    query.server.lan->CloseSocket(query.server.socket);
    query.kind = nullptr;
}

bool FindServer(const char* name)
{
    const HostCacheEntry* cached = NET_FindCachedHost(name);
    // Only a datagram entry has the LAN driver and address needed here; a match from another
    // driver falls through to name resolution.
    if (cached && cached->driver == DRIVER_DATAGRAM) {
        query.server = {cached->ldriver, os::NO_SOCKET, cached->addr};
        query.slots = cached->maxusers;
        return true;
    }
    for (LanDriver& lan : Datagram_LanDrivers()) {
        if (const auto address = lan.GetAddrFromName(name)) {
            query.server = {&lan, os::NO_SOCKET, *address};
            // The real size is unknown without a cache entry, so NET_Test_f will ask about as many
            // slots as a scoreboard can have.
            query.slots = MAX_SCOREBOARD;
            return true;
        }
    }
    Con_Printf("Could not resolve %s\n", name);
    return false;
}

// When it returns true, the caller sends the request.
bool StartQuery(const QueryKind& kind, const char* host)
{
    // The port may come back only after FindServer, because a LAN driver's GetAddrFromName takes
    // the port of the address from host_port.
    const int own_port = host_port;
    const bool found = FindServer(Datagram_ParseHostPort(host).c_str());
    // A server reopens its socket on host_port now and then, and must not move to the port that it asked.
    if (listening)
        host_port = own_port;
    if (!found)
        return false;

    // Port 0 lets the system pick a free port, to which the replies come back.
    query.server.socket = query.server.lan->OpenSocket(0);
    if (query.server.socket == os::NO_SOCKET) {
        Con_Printf("Could not open socket\n");
        return false;
    }
    // Set only after each step that can fail, so that a failed start does not leave the busy flag
    // up.
    query.kind = &kind;
    query.polls_left = POLLS;
    NET_SchedulePollProcedure(query_poll, kind.first_poll);
    return true;
}

// Refusing a second query protects the shared record: a new one would overwrite the server and
// socket that the running one still polls and has to close.
bool MayStart(const char* usage)
{
    if (query.kind)
        Con_Printf("There is already a test/rcon in progress\n");
    else if (Cmd_Argc() < 2)
        Con_Printf("%s\n", usage);
    else
        return true;
    return false;
}

// The next reply's ControlCode; for these queries a read error is the same as silence.
int ReadReply()
{
    const int code = Control_ReadReply(query.server);
    return code == CTRL_READ_ERROR ? CTRL_NOTHING : code;
}

void PrintPlayer()
{
    // Read only to get past it; the fields must be taken in the order in which they were sent.
    MSG_ReadByte();
    const std::string name = MSG_ReadString();
    const int colors = MSG_ReadLong();
    const int frags = MSG_ReadLong();
    // Whole minutes, so 150 becomes 2. The colors are two numbers in one, the lower in the last
    // four bits: 77 prints as 4 and 13.
    const int minutes = MSG_ReadLong() / 60;
    Con_Printf("%s\n  frags:%3i  colors:%u %u  time:%u\n  %s\n", name.c_str(), frags, colors >> 4, colors & 15, minutes,
               MSG_ReadString());
}

// Does not end the query itself, since nothing tells how many players will answer. Listening goes
// on until the polls run out, which is the normal end here, so PLAYER_QUERY has nothing to print
// for it. Malformed packets are skipped.
bool TakePlayers()
{
    for (int packets = 0; packets < MAX_PACKETS_PER_CALL; packets++) {
        const int code = ReadReply();
        if (code == CTRL_NOTHING)
            break;
        if (code == CTRL_REP_PLAYER_INFO) {
            PrintPlayer();
        } else if (code != CTRL_MALFORMED) {
            Con_Printf("Unexpected repsonse to Player Info request\n");
            break;
        }
    }
    return false;
}

void AskForRuleAfter(std::string_view name)
{
    ControlMessage(CTRL_REQ_RULE_INFO).String(name).Send(query.server);
}

// Works as a chain: each rule that arrives is printed and its name sent back to ask for the one
// after it. A reply without a name ends the list, and so does one of the wrong kind.
bool TakeRule()
{
    const int code = ReadReply();
    if (code == CTRL_NOTHING)
        return false;
    if (code != CTRL_REP_RULE_INFO) {
        Con_Printf("Unexpected response to Rule Info request\n");
        return true;
    }

    const std::string name = MSG_ReadString();
    if (name.empty())
        return true;
    Con_Printf("%-16.16s  %-16.16s\n", name.c_str(), MSG_ReadString());
    AskForRuleAfter(name);
    return false;
}

// One answer is enough, even an unexpected one; only silence keeps the query alive.
bool TakeCommandOutput()
{
    const int code = ReadReply();
    if (code == CTRL_REP_RCON)
        Con_Printf("%s\n", MSG_ReadString());
    else if (code != CTRL_NOTHING)
        Con_Printf("Unexpected repsonse to rcon command\n");
    return code != CTRL_NOTHING;
}

constexpr QueryKind PLAYER_QUERY = {0.1, 0.1, TakePlayers, ""};
constexpr QueryKind RULE_QUERY = {0.05, 0.05, TakeRule, ""};
constexpr QueryKind COMMAND_QUERY = {0.05, 0.25, TakeCommandOutput, "rcon: no response\n"};

} // namespace

void NET_Test_f()
{
    if (!MayStart("Usage: test <host>") || !StartQuery(PLAYER_QUERY, Cmd_Argv(1)))
        return;
    // StartQuery has filled in the slots and the server by now. The requests leave in one go, and
    // TakePlayers gathers whatever returns.
    for (int number = 0; number < query.slots; number++)
        ControlMessage(CTRL_REQ_PLAYER_INFO).Byte(number).Send(query.server);
}

void NET_Test2_f()
{
    if (MayStart("Usage: test2 <host>") && StartQuery(RULE_QUERY, Cmd_Argv(1)))
        AskForRuleAfter("");
}

void NET_Rcon_f()
{
    if (!MayStart("usage: rcon <command>"))
        return;

    // These checks come before StartQuery, so that a refusal opens no socket and leaves no query
    // running.
    if (!*rcon_password.string)
        Con_Printf("rcon_password has not been set\n");
    else if (!*rcon_server.string && !Host_ClientIsConnected())
        Con_Printf("rcon_server has not been set\n");
    else if (StartQuery(COMMAND_QUERY, *rcon_server.string ? rcon_server.string : default_server))
        ControlMessage(CTRL_REQ_RCON).String(rcon_password.string).String(Cmd_Args()).Send(query.server);
}

void Rcon_SetDefaultServer(const char* host)
{
    COM_CopyString(default_server, host);
}
