// Control packets: the requests and replies that pass outside any connection.
#pragma once

#include "net/driver.h"

#include <string_view>

constexpr std::string_view NET_GAME_NAME = "KERFU";
constexpr int NET_PROTOCOL_VERSION = 3;

enum ControlCode {
    CTRL_REQ_CONNECT = 1, // string game, byte protocol; optional: the peer's description, long password
    CTRL_REQ_SERVER_INFO, // string game, byte protocol
    CTRL_REQ_PLAYER_INFO, // byte number among the active players
    CTRL_REQ_RULE_INFO,   // string name of the previous rule, empty for the first
    CTRL_REQ_RCON,        // string password, string command

    CTRL_REP_ACCEPT = 0x81, // long port; optional: the peer's description
    CTRL_REP_REJECT,        // string reason
    CTRL_REP_SERVER_INFO,   // strings address, host name and map; bytes players, slots and protocol
    CTRL_REP_PLAYER_INFO,   // byte number, string name, longs colours, frags and seconds, string address
    CTRL_REP_RULE_INFO,     // strings name and value; nothing after the last rule
    CTRL_REP_RCON,          // string output

    // Not on the wire: what Control_Read reports in place of a code.
    CTRL_NOTHING = 0x100,
    CTRL_READ_ERROR,
    CTRL_MALFORMED,
};

// A socket, and the address that it talks to.
struct ControlLink {
    LanDriver* lan;
    int socket;
    NetAddress peer;
};

// Reads one datagram into net_message, ready for its fields to be read, and returns its ControlCode.
int Control_Read(const LanDriver& lan, int socket, NetAddress& from);

// The same, but passes over datagrams from anyone but the link's peer.
int Control_ReadReply(const ControlLink& link);

// A control packet being written.
class ControlMessage {
public:
    explicit ControlMessage(ControlCode code);
    ControlMessage(const ControlMessage&) = delete;
    ControlMessage& operator=(const ControlMessage&) = delete;

    ControlMessage& Byte(int value);
    ControlMessage& Long(int value);
    ControlMessage& String(std::string_view text); // cut to what a receiver reads, so that any packet fits

    Sizebuf& Buffer() { return buffer_; }
    std::span<const std::uint8_t> Finish();
    void Send(const ControlLink& link);

private:
    std::uint8_t storage_[NET_MAXMESSAGE];
    Sizebuf buffer_ = SZ_Over(storage_);
};

// The three bytes by which each side of a handshake tells what program it is.
struct PeerDescription {
    PeerKind kind;
    std::uint8_t version;
    std::uint8_t flags;

    // Such a client moves to a fresh port after the handshake, and such a server expects that: a router on the way
    // then sees the client speak first to the server's new port, and lets the answers through.
    bool ChangesPort() const { return kind == PEER_HOLVARIN && version >= 34; }
};

void Control_WriteOwnDescription(ControlMessage& message);

// Older programs leave out some or all of the bytes; those read as 0.
PeerDescription Control_ReadDescription();

// Ties a connection record to the link, and notes who is at its other end.
void Control_Establish(KSocket& sock, const ControlLink& link, const PeerDescription& peer);
