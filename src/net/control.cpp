/*
 * Reads and writes control packets, and copies the result of a handshake into a connection record.
 * Reading fills the shared net_message and stops after the code byte, so the fields must be taken
 * before another packet is read. Writing appends to a message's own buffer, whose first word is
 * filled in last, when the length is known.
 */
#include "net/control.h"

#include "foundation/text.h"
#include "net/packet.h"

#include <algorithm>

namespace {

constexpr PeerDescription OWN_DESCRIPTION = {PEER_HOLVARIN, 49, 0};
constexpr std::size_t LONGEST_STRING = 2047;

// A missing byte reads as a negative number, which becomes 0 here.
std::uint8_t ReadOptionalByte()
{
    return std::uint8_t(std::max(MSG_ReadByte(), 0));
}

} // namespace

int Control_Read(const LanDriver& lan, int socket, NetAddress& from)
{
    const int size = lan.Read(socket, {net_message.data, std::size_t(net_message.maxsize)}, from);
    if (size < 0)
        return size == os::UDP_ERROR ? CTRL_READ_ERROR : CTRL_NOTHING;
    net_message.cursize = size;
    // The word must hold the control flag and the exact count of bytes received, so a packet that
    // was cut short or has bytes added is malformed.
    if (size <= PACKET_WORD || Packet_ReadWord(net_message.data) != (PACKET_FLAG_CONTROL | std::uint32_t(size)))
        return CTRL_MALFORMED;

    MSG_BeginReading();
    MSG_ReadLong();
    return MSG_ReadByte();
}

// Datagrams from others count towards the limit as well. One from the peer is reported even when
// it is malformed.
int Control_ReadReply(const ControlLink& link)
{
    for (int packets = 0; packets < MAX_PACKETS_PER_CALL; packets++) {
        NetAddress from;
        const int code = Control_Read(*link.lan, link.socket, from);
        if (code == CTRL_NOTHING || code == CTRL_READ_ERROR || from == link.peer)
            return code;
    }
    return CTRL_NOTHING;
}

ControlMessage::ControlMessage(ControlCode code)
{
    // Keeps room for the word that Finish writes.
    SZ_GetSpace(buffer_, PACKET_WORD);
    Byte(code);
}

ControlMessage& ControlMessage::Byte(int value)
{
    MSG_WriteByte(buffer_, value);
    return *this;
}

ControlMessage& ControlMessage::Long(int value)
{
    MSG_WriteLong(buffer_, value);
    return *this;
}

ControlMessage& ControlMessage::String(std::string_view text)
{
    SZ_Write(buffer_, text.data(), int(std::min(text.size(), LONGEST_STRING)));
    return Byte(0);
}

std::span<const std::uint8_t> ControlMessage::Finish()
{
    Packet_WriteWord(storage_, PACKET_FLAG_CONTROL | std::uint32_t(buffer_.cursize));
    return buffer_.contents();
}

void ControlMessage::Send(const ControlLink& link)
{
    link.lan->Write(link.socket, Finish(), link.peer);
}

void Control_WriteOwnDescription(ControlMessage& message)
{
    message.Byte(OWN_DESCRIPTION.kind).Byte(OWN_DESCRIPTION.version).Byte(OWN_DESCRIPTION.flags);
}

PeerDescription Control_ReadDescription()
{
    // Braces evaluate their items from left to right, which keeps the reads in the order of the
    // wire.
    return {PeerKind(ReadOptionalByte()), ReadOptionalByte(), ReadOptionalByte()};
}

void Control_Establish(KSocket& sock, const ControlLink& link, const PeerDescription& peer)
{
    sock.landriver = link.lan;
    sock.socket = link.socket;
    sock.addr = link.peer;
    sock.peer_kind = peer.kind;
    sock.peer_version = peer.version;
    sock.peer_flags = peer.flags;
    COM_CopyString(sock.address, WINS_AddrToString(link.peer));
}
