// All that a server sends to a client over UDP, from the answer to its request onwards.

#include "harness/broadcasts.h"
#include "harness/conversation.h"
#include "harness/game.h"
#include "harness/stand_ins.h"
#include "net/control.h"
#include "net/net.h"
#include "support/engine.h"

namespace fuzz {
namespace {

// A turn is a Peer::Packet, or this: an acceptance that names our port, followed by the turn's data.
constexpr int ACCEPT = Peer::PACKET_KINDS;

constexpr int POLLS_TO_GIVE_UP = 50;

struct Server {
    std::vector<Turn> turns;
    size_t next = 0;
    Peer peer{};
    std::optional<os::UdpAddress> client{};
};

std::optional<Server> server;

void TakeTurn()
{
    if (const auto speaker = server->peer.Receive())
        server->client = speaker;
    if (!server->client || server->next == server->turns.size())
        return;

    const Turn& turn = server->turns[server->next++];
    if (const int kind = turn.kind % (ACCEPT + 1); kind != ACCEPT)
        return server->peer.Send(Peer::Packet(kind), turn.data, *server->client);
    const ByteWriter acceptance = ByteWriter().Byte(CTRL_REP_ACCEPT).Long(server->peer.Port()).Append(turn.data);
    server->peer.Send(Peer::CONTROL, acceptance.bytes, *server->client);
}

void Run(Input input)
{
    server.emplace();
    server->turns = SplitTurns(input);
    while_asleep = TakeTurn;
    support::Run("rcon_password secret; port " + std::to_string(server->peer.Port()) + "; connect 127.0.0.1");
    for (size_t frame = 0; frame < server->turns.size(); frame++) {
        RunFrames(1);
        TakeTurn();
    }
}

void Reset()
{
    while_asleep = nullptr;
    ResetGame();

    // A question that is still open would keep the next input from asking.
    for (int poll = 0; poll < POLLS_TO_GIVE_UP; poll++) {
        PassTime(1);
        NET_Poll();
    }
}

using Turns = std::vector<std::pair<int, ByteWriter>>;

Turns Joining()
{
    Turns turns = {{ACCEPT, ByteWriter().Byte(PEER_HOLVARIN).Byte(35).Byte(0)}};
    for (const ByteWriter& message : Signon())
        turns.emplace_back(Peer::RELIABLE, message);
    return turns;
}

// A server can make its client ask questions, and then answer them.
Bytes Query(const char* command, const ByteWriter& reply)
{
    Turns turns = Joining();
    turns.resize(1);
    turns.emplace_back(Peer::RELIABLE, WithString(ByteWriter().Byte(svc_stufftext), command));
    turns.insert(turns.end(), 5, {Peer::CONTROL, reply});
    return JoinTurns(turns);
}

Seeds Conversations()
{
    const auto reply = [](ControlCode code, const char* text) { return WithString(ByteWriter().Byte(code), text); };
    const ByteWriter player =
        WithString(ByteWriter().Byte(CTRL_REP_PLAYER_INFO).Byte(0), "one").Long(1).Long(2).Long(3);

    Seeds seeds = {.words = {std::string(TURN_MARK)}};
    seeds.inputs = {
        JoinTurns({{Peer::CONTROL, reply(CTRL_REP_REJECT, "Server is full.\n")}}),
        Query("rcon status\n", reply(CTRL_REP_RCON, "output")),
        Query("test 127.0.0.1\n", WithString(player, "10.0.0.1")),
        Query("test2 127.0.0.1\n", WithString(reply(CTRL_REP_RULE_INFO, "teamplay"), "1")),
    };
    for (const Messages& broadcast : Broadcasts()) {
        Turns turns = Joining();
        for (const ByteWriter& message : broadcast)
            turns.emplace_back(Peer::UNRELIABLE, message);
        seeds.inputs.push_back(JoinTurns(turns));
    }
    return seeds;
}

} // namespace

const Target TARGET = {StartClient, Conversations, Run, Reset};

} // namespace fuzz
