// Inputs that are a series of messages, and a UDP socket that sends them.
#pragma once

#include "net/protocol.h"
#include "os/udp.h"
#include "target.h"

#include <optional>

namespace fuzz {

// A mark between the turns survives more mutations than a length in front of each.
constexpr std::string_view TURN_MARK = "<++>";

struct Turn {
    uint8_t kind; // the target's to interpret
    Input data;
};

std::vector<Turn> SplitTurns(Input input);
Bytes JoinTurns(const std::vector<std::pair<int, ByteWriter>>& turns);

// Appends the text and its terminator.
ByteWriter WithString(ByteWriter message, std::string_view text);

class Peer {
public:
    // All but the first get the right header.
    enum Packet { RAW, CONTROL, UNRELIABLE, RELIABLE, CHUNK, PACKET_KINDS };

    Peer();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void Send(Packet packet, Input data, os::UdpAddress to);

    // Takes in and acknowledges what has arrived; returns who sent the last of it.
    std::optional<os::UdpAddress> Receive();

    uint16_t Port() const { return os::UdpOwnAddress(socket_).port; }

private:
    void Write(uint32_t flags, std::optional<uint32_t> sequence, Input data, os::UdpAddress to);

    int socket_ = os::UdpOpen();
    uint32_t unreliable_sent_ = 0, reliable_sent_ = 0;
};

} // namespace fuzz
