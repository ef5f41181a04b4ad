// Datagrams from anybody to a server's own port and to the ports of its connections. None may end the server.

#include "harness/conversation.h"
#include "harness/game.h"
#include "harness/stand_ins.h"
#include "net/control.h"
#include "net/net.h"
#include "support/engine.h"

namespace fuzz {
namespace {

// A turn's kind is a Peer::Packet and these bits.
constexpr int PACKET_BITS = 0x07;
constexpr int SECOND_PEER = 0x08;
constexpr int TO_CONNECTION = 0x10; // the newest
constexpr int AFTER_A_PAUSE = 0x20;
constexpr int LOCKED = 0x40; // the server asks for a password from now on

constexpr double PAUSE_SECONDS = 4;

// Takes the address anew for each turn, since connections open and close as the conversation goes
// on. With none open, a datagram meant for a connection goes to the server's own port instead, so
// the turn is not wasted.
os::UdpAddress Destination(int kind)
{
    if (kind & TO_CONNECTION && net_activesockets)
        return os::UdpOwnAddress(net_activesockets->socket);
    return {os::IP_LOOPBACK, uint16_t(host_port)};
}

void Run(Input input)
{
    support::Run("rcon_password \"never guessed\"; map small");
    Peer peers[2];
    for (const Turn& turn : SplitTurns(input)) {
        if (turn.kind & AFTER_A_PAUSE)
            PassTime(PAUSE_SECONDS);
        if (turn.kind & LOCKED)
            support::Run("hv_password 1234");
        // Two peers have separate sockets, so a datagram can reach a connection from somebody
        // other than the one who opened it.
        Peer& peer = peers[(turn.kind & SECOND_PEER) != 0];
        // The mask lets through any value from 0 to 7. A kind of 0x18 plus a packet, for example,
        // is sent by the second peer to the newest connection.
        peer.Send(Peer::Packet(turn.kind & PACKET_BITS), turn.data, Destination(turn.kind));
        // A frame after every datagram lets the server act on it before the next. A connection
        // opened by one turn can thus be the destination of the following one.
        RunFrames(1);
        peer.Receive();
    }
}

ByteWriter Request(ControlCode code, std::string_view text)
{
    return WithString(ByteWriter().Byte(code), text);
}

Seeds Conversations()
{
    // The shortest request to connect. The described one is a copy that carries on with details of
    // the client.
    const ByteWriter plain = Request(CTRL_REQ_CONNECT, NET_GAME_NAME).Byte(NET_PROTOCOL_VERSION);
    const ByteWriter described = ByteWriter(plain).Byte(PEER_HOLVARIN).Byte(35).Byte(0).Long(0);
    const auto command = [](const char* line) { return WithString(ByteWriter().Byte(clc_stringcmd), line); };
    const ByteWriter half_a_chunk = ByteWriter().Text(std::string(MAX_DATAGRAM / 2, clc_nop));

    // In order: questions and a wrong password for a remote command; a connection asked for twice,
    // used, and asked for again after a pause; a request to a server that has a password; and a
    // connection opened by the first peer but written to by the second.
    return {{
                JoinTurns({{Peer::CONTROL, Request(CTRL_REQ_SERVER_INFO, NET_GAME_NAME).Byte(NET_PROTOCOL_VERSION)},
                           {Peer::CONTROL, Request(CTRL_REQ_RULE_INFO, "")},
                           {Peer::CONTROL, Request(CTRL_REQ_RULE_INFO, "teamplay")},
                           {Peer::CONTROL, WithString(Request(CTRL_REQ_RCON, "guess"), "quit")}}),
                JoinTurns({{Peer::CONTROL, plain},
                           {Peer::CONTROL, plain},
                           {Peer::CONTROL | SECOND_PEER, ByteWriter().Byte(CTRL_REQ_PLAYER_INFO).Byte(0)},
                           {Peer::CHUNK | TO_CONNECTION, half_a_chunk},
                           {Peer::RELIABLE | TO_CONNECTION, command("prespawn")},
                           {Peer::RAW | TO_CONNECTION, ByteWriter().Byte(0).Byte(2).Byte(0).Byte(8).Long(0)},
                           {Peer::CONTROL | AFTER_A_PAUSE, plain}}),
                JoinTurns({{Peer::CONTROL | LOCKED, described}}),
                JoinTurns({{Peer::CONTROL, described},
                           {Peer::RELIABLE | TO_CONNECTION | SECOND_PEER, command("spawn")},
                           {Peer::RELIABLE | TO_CONNECTION | SECOND_PEER, command("begin")},
                           {Peer::UNRELIABLE | TO_CONNECTION | SECOND_PEER, ByteWriter().Byte(clc_disconnect)}}),
            },
            {std::string(TURN_MARK)}};
}

} // namespace

const Target TARGET = {StartServer, Conversations, Run, ResetGame, Errors::FAIL};

} // namespace fuzz
