/*
 * Cuts an input into turns, joins turns into inputs of the same form, and exchanges the engine's
 * datagrams through a loopback socket. SplitTurns() undoes JoinTurns() as long as no data contains
 * the mark and the turns stay within the limit. Peer numbers the packets it sends and acknowledges
 * reliable ones.
 */
#include "conversation.h"

#include "net/packet.h"

#include <algorithm>

namespace fuzz {
namespace {

constexpr size_t MAX_TURNS = 40;

} // namespace

// The turns point into the input, which must outlive them.
std::vector<Turn> SplitTurns(Input input)
{
    std::vector<Turn> turns;
    while (!input.empty() && turns.size() < MAX_TURNS) {
        // The search begins behind the kind, so "A<++>B" gives two turns, A and B, both without
        // data.
        const auto mark = std::search(input.begin() + 1, input.end(), TURN_MARK.begin(), TURN_MARK.end());
        turns.push_back({input[0], {input.begin() + 1, mark}});
        input = {mark == input.end() ? mark : mark + TURN_MARK.size(), input.end()};
    }
    return turns;
}

Bytes JoinTurns(const std::vector<std::pair<int, ByteWriter>>& turns)
{
    ByteWriter input;
    for (const auto& [kind, data] : turns)
        input.Byte(kind).Append(data.bytes).Text(TURN_MARK);
    return input.bytes;
}

ByteWriter WithString(ByteWriter message, std::string_view text)
{
    return message.Text(text).Byte(0);
}

Peer::Peer()
{
    os::UdpBind(socket_, {os::IP_LOOPBACK, 0});
}

Peer::~Peer()
{
    os::UdpClose(socket_);
}

void Peer::Write(uint32_t flags, std::optional<uint32_t> sequence, Input data, os::UdpAddress to)
{
    // Packets without a sequence have a header of one word. The length written below counts the
    // header too.
    Bytes packet(sequence ? NET_HEADERSIZE : PACKET_WORD);
    packet.insert(packet.end(), data.begin(), data.end());
    Packet_WriteWord(&packet[0], flags | uint16_t(packet.size()));
    if (sequence)
        Packet_WriteWord(&packet[PACKET_WORD], *sequence);
    os::UdpWrite(socket_, packet, to);
}

void Peer::Send(Packet packet, Input data, os::UdpAddress to)
{
    switch (packet) {
    case CONTROL: return Write(PACKET_FLAG_CONTROL, {}, data, to);
    case UNRELIABLE: return Write(PACKET_FLAG_UNRELIABLE, unreliable_sent_++, data, to);
    case RELIABLE: return Write(PACKET_FLAG_RELIABLE | PACKET_FLAG_EOM, reliable_sent_++, data, to);
    // A chunk shares the count of the reliable packets but lacks the end mark, so its message goes
    // on in the next one.
    case CHUNK: return Write(PACKET_FLAG_RELIABLE, reliable_sent_++, data, to);
    default: os::UdpWrite(socket_, data, to);
    }
}

std::optional<os::UdpAddress> Peer::Receive()
{
    std::optional<os::UdpAddress> last;
    uint8_t packet[NET_DATAGRAMSIZE] = {};
    // A negative result means that nothing is left to read.
    for (os::UdpAddress from; os::UdpRead(socket_, packet, from) >= 0; last = from) {
        if (Packet_ReadWord(packet) & PACKET_FLAG_RELIABLE)
            Write(PACKET_FLAG_ACK, Packet_ReadWord(packet + PACKET_WORD), {}, from);
    }
    return last;
}

} // namespace fuzz
