/*
 * Carries messages over datagrams for one connection record. A reliable message is copied into the
 * record and leaves in chunks, one in flight at a time; an acknowledgement drops that chunk from
 * the front and marks the next as due. Received chunks gather in the record until one has the end
 * flag, and then the whole message is placed in net_message, where an unreliable message goes
 * directly. Resends and due chunks go out from within the caller's own calls, so a connection has
 * to be polled for its reliable data to move.
 */
#include "net/channel.h"

#include "foundation/console.h"
#include "foundation/text.h"
#include "net/driver.h"
#include "net/packet.h"
#include "net/statistics.h"

#include <algorithm>

namespace {

constexpr double RESEND_SECONDS = 1;

struct Packet {
    std::uint32_t flags;
    std::uint32_t sequence;
    std::span<const std::uint8_t> data = {};
};

// What a packet means for the caller of Datagram_GetMessage; empty to read on.
using Outcome = std::optional<Received>;
constexpr std::nullopt_t READ_ON = std::nullopt;

// The first word joins the flags with the length of the whole packet, header included. The data
// must fit in NET_DATAGRAMSIZE less the header, as nothing here checks it.
bool WritePacket(const KSocket& sock, const Packet& packet)
{
    std::uint8_t bytes[NET_DATAGRAMSIZE];
    const std::size_t length = NET_HEADERSIZE + packet.data.size();
    Packet_WriteWord(bytes, packet.flags | std::uint32_t(length));
    Packet_WriteWord(bytes + PACKET_WORD, packet.sequence);
    std::copy(packet.data.begin(), packet.data.end(), bytes + NET_HEADERSIZE);
    return sock.landriver->Write(sock.socket, {bytes, length}, sock.addr) != os::UDP_ERROR;
}

// Sends the start of what is left in send_message, with the end flag when nothing remains after
// it. The bytes stay in the buffer until they are acknowledged, so a resend finds the same chunk
// at the front.
Sent SendFrontChunk(KSocket& sock, std::uint32_t sequence, unsigned& counter)
{
    sock.send_next = false;
    const bool last = sock.send_message_length <= MAX_DATAGRAM;
    const auto chunk = std::span(sock.send_message).first(last ? sock.send_message_length : MAX_DATAGRAM);
    if (!WritePacket(sock, {PACKET_FLAG_RELIABLE | (last ? PACKET_FLAG_EOM : 0), sequence, chunk}))
        return Sent::Error;

    sock.last_send_time = net_time;
    counter++;
    return Sent::Ok;
}

// The number is used up even if the write fails, so send_sequence - 1 names the chunk that awaits
// its acknowledgement, and a resend repeats that number.
Sent Datagram_SendNextChunk(KSocket& sock)
{
    return SendFrontChunk(sock, sock.send_sequence++, net_stats.packets_sent);
}

void Datagram_ResendChunk(KSocket& sock)
{
    SendFrontChunk(sock, sock.send_sequence - 1, net_stats.packets_resent);
}

Outcome TakeUnreliable(KSocket& sock, const Packet& packet)
{
    // unreliable_receive_sequence is the next number expected. If it is 5 and packet 8 comes, 3
    // are counted as lost and 9 is expected next; a late 6 is then stale.
    if (packet.sequence < sock.unreliable_receive_sequence) {
        Con_DevPrintf("Got a stale datagram\n");
        return Received::Nothing;
    }
    if (const std::uint32_t lost = packet.sequence - sock.unreliable_receive_sequence) {
        net_stats.dropped_datagrams += lost;
        Con_DevPrintf("Dropped %u datagram(s)\n", lost);
    }

    sock.unreliable_receive_sequence = packet.sequence + 1;
    SZ_Clear(net_message);
    SZ_Write(net_message, packet.data);
    return Received::Unreliable;
}

// Accepts one acknowledgement per chunk. With send_sequence at 8 and ack_sequence at 7, number 7
// counts and raises ack_sequence to 8; a second 7 is then a duplicate, and must not drop a chunk
// that was not yet sent.
void TakeAcknowledgement(KSocket& sock, std::uint32_t sequence)
{
    if (sequence != sock.send_sequence - 1) {
        Con_DevPrintf("Stale ACK received\n");
        return;
    }
    if (sequence != sock.ack_sequence) {
        Con_DevPrintf("Duplicate ACK received\n");
        return;
    }

    sock.ack_sequence++;
    // The last chunk can be shorter than MAX_DATAGRAM, so the remainder is held at 0. What is left
    // moves to the front, where the next send looks for it.
    sock.send_message_length = std::max(sock.send_message_length - MAX_DATAGRAM, 0);
    std::memmove(sock.send_message, sock.send_message + MAX_DATAGRAM, sock.send_message_length);
    // A new message is admitted once nothing remains of this one. Until then the next chunk is
    // merely marked, and a later step of the polling calls sends it.
    sock.send_next = sock.send_message_length > 0;
    sock.can_send = !sock.send_next;
}

Outcome TakeChunk(KSocket& sock, const Packet& packet)
{
    // A repeated chunk is acknowledged again: it is repeated because the first acknowledgement was lost.
    WritePacket(sock, {PACKET_FLAG_ACK, packet.sequence});
    if (packet.sequence != sock.receive_sequence) {
        net_stats.received_duplicate_count++;
        return READ_ON;
    }
    // The sender decides how many chunks precede the end flag, so the sum is checked before each
    // copy.
    if (sock.receive_message_length + std::ssize(packet.data) > NET_MAXMESSAGE) {
        Con_Printf("Oversized reliable message\n");
        return Received::Error;
    }

    sock.receive_sequence++;
    std::copy(packet.data.begin(), packet.data.end(), sock.receive_message + sock.receive_message_length);
    sock.receive_message_length += int(packet.data.size());
    if (!(packet.flags & PACKET_FLAG_EOM))
        return READ_ON;

    SZ_Clear(net_message);
    SZ_Write(net_message, sock.receive_message, sock.receive_message_length);
    sock.receive_message_length = 0;
    return Received::Reliable;
}

Outcome TakePacket(KSocket& sock, const Packet& packet)
{
    if (packet.flags & PACKET_FLAG_UNRELIABLE)
        return TakeUnreliable(sock, packet);

    if (packet.flags & PACKET_FLAG_ACK)
        TakeAcknowledgement(sock, packet.sequence);
    else if (packet.flags & PACKET_FLAG_RELIABLE)
        return TakeChunk(sock, packet);
    return READ_ON;
}

// A peer that is expected to move may change its port, never its machine.
bool IsFromPeer(const KSocket& sock, NetAddress from)
{
    const AddressMatch match = WINS_AddrCompare(from, sock.addr);
    return match == AddressMatch::Same || (match == AddressMatch::SameMachine && sock.adopt_address);
}

Outcome TakeDatagram(KSocket& sock, std::span<const std::uint8_t> datagram, NetAddress from)
{
    if (!IsFromPeer(sock, from))
        return READ_ON;

    // A datagram too short for a header counts as length 0, and so ends up among the short packets
    // below.
    const std::uint32_t word = datagram.size() >= NET_HEADERSIZE ? Packet_ReadWord(datagram.data()) : 0;
    const std::size_t length = word & PACKET_LENGTH_MASK;
    if (length > NET_DATAGRAMSIZE) {
        Con_Printf("Invalid length\n");
        return Received::Error;
    }
    if (length < NET_HEADERSIZE || length > datagram.size()) {
        net_stats.short_packet_count++;
        return READ_ON;
    }
    if (word & PACKET_FLAG_CONTROL)
        return READ_ON;

    net_stats.packets_received++;
    // The first well-formed packet settles the peer's new port; from then on the address must
    // match exactly. This waits for the length checks so that a broken packet cannot fix the
    // address.
    if (sock.adopt_address) {
        sock.adopt_address = false;
        sock.addr = from;
        COM_CopyString(sock.address, WINS_AddrToString(from));
    }
    return TakePacket(sock, {word & ~PACKET_LENGTH_MASK, Packet_ReadWord(datagram.data() + PACKET_WORD),
                             datagram.first(length).subspan(NET_HEADERSIZE)});
}

Received ReadUntilMessage(KSocket& sock)
{
    // Packets that complete no message are used up here until one does, the socket is empty or the
    // limit is reached.
    for (int packets = 0; packets < MAX_PACKETS_PER_CALL; packets++) {
        std::uint8_t bytes[NET_DATAGRAMSIZE];
        NetAddress from;
        const int size = sock.landriver->Read(sock.socket, std::span(bytes), from);
        if (size == os::UDP_NOTHING)
            break;
        if (size == os::UDP_ERROR) {
            Con_Printf("Read error\n");
            return Received::Error;
        }
        if (const Outcome outcome = TakeDatagram(sock, {bytes, std::size_t(size)}, from))
            return *outcome;
    }
    return Received::Nothing;
}

} // namespace

Sent Datagram_SendMessage(KSocket& sock, const Sizebuf& message)
{
    // A second message would overwrite the one in flight.
    if (!sock.can_send || message.cursize > NET_MAXMESSAGE)
        return Sent::Error;

    std::copy_n(message.data, message.cursize, sock.send_message);
    sock.send_message_length = message.cursize;
    sock.can_send = false;
    return Datagram_SendNextChunk(sock);
}

Sent Datagram_SendUnreliableMessage(KSocket& sock, const Sizebuf& message)
{
    // An oversized message is refused before it takes a number. A failed write does take one,
    // which the receiver will count as a lost datagram.
    if (message.cursize > MAX_DATAGRAM ||
        !WritePacket(sock, {PACKET_FLAG_UNRELIABLE, sock.unreliable_send_sequence++, message.contents()}))
        return Sent::Error;

    net_stats.packets_sent++;
    return Sent::Ok;
}

bool Datagram_CanSendMessage(KSocket& sock)
{
    if (sock.send_next)
        Datagram_SendNextChunk(sock);
    return sock.can_send;
}

Received Datagram_GetMessage(KSocket& sock)
{
    if (!sock.can_send && net_time - sock.last_send_time > RESEND_SECONDS)
        Datagram_ResendChunk(sock);

    const Received result = ReadUntilMessage(sock);
    // An acknowledgement just read may have made the next chunk due; sending it now saves a wait
    // until the next call.
    if (sock.send_next)
        Datagram_SendNextChunk(sock);
    return result;
}
