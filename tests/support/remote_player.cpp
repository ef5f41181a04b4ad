/*
 * Plays the client's side of the network protocol over a real UDP socket, against the server in
 * the same process. The constructor connects and finds its slot, Join goes through the sign-on,
 * and Send and Command then deliver input. Nothing answers unless the server gets frames to run,
 * so every wait steps it. Received data is split into the latest unreliable datagram and a
 * reliable stream, which TakeStream collects.
 */
#include "support/remote_player.h"

#include "net/control.h"
#include "net/packet.h"
#include "support/arena.h"

#include <utility>

namespace support {
namespace {

constexpr int PATIENCE = 1000; // frames

template <typename Condition>
void RunFramesUntil(Condition condition)
{
    // The condition is tested before each frame, so one that already holds costs no game time. At
    // the default 0.05 seconds a frame, patience ends after 50 seconds of game time.
    for (int frame = 0; !condition(); frame++) {
        if (frame == PATIENCE)
            throw std::runtime_error("the server does not answer");
        RunFrames(1);
    }
}

} // namespace

RemotePlayer::RemotePlayer(int peer_kind)
    : server_{os::IP_LOOPBACK, uint16_t(host_port)}, precise_angles_(peer_kind == PEER_HOLVARIN)
{
    // Port 0 lets the system pick a free one.
    os::UdpBind(socket_, {os::IP_LOOPBACK, 0});
    ControlMessage request(CTRL_REQ_CONNECT);
    request.String(NET_GAME_NAME).Byte(NET_PROTOCOL_VERSION).Byte(peer_kind).Byte(0).Byte(0).Long(0);
    os::UdpWrite(socket_, request.Finish(), server_);

    gamedata::Bytes reply(NET_DATAGRAMSIZE);
    os::UdpAddress from;
    RunFramesUntil([&] { return os::UdpRead(socket_, reply, from) > 0; });
    if (reply[PACKET_WORD] != CTRL_REP_ACCEPT)
        throw std::runtime_error("the server refused");
    // The accepting reply names the port for the rest of the session, right after its code byte.
    server_.port = uint16_t(gamedata::LongAt(reply, PACKET_WORD + 1));

    for (Client& client : SV_Clients()) {
        // The server knows this player by the socket's own address, which tells several remote
        // players apart.
        if (client.active && client.netconnection->addr == os::UdpOwnAddress(socket_))
            slot_ = &client;
    }
}

RemotePlayer::~RemotePlayer()
{
    os::UdpClose(socket_);
}

Edict& RemotePlayer::Join(const Vector3& origin)
{
    for (const std::string& line :
         {"name p" + std::to_string(SV_SlotNumber(*slot_)), {"prespawn"}, {"spawn"}, {"begin"}})
        Command(line);
    TakeStream();
    // The sign-on took some frames in which the player may have moved, so position and velocity
    // are set afterwards.
    Place(*slot_->edict, origin);
    slot_->edict->fields.velocity = {};
    return *slot_->edict;
}

// The first word combines the flags with the packet's whole length, header included; an
// acknowledgement without data thus has length NET_HEADERSIZE.
void RemotePlayer::SendPacket(uint32_t flags, uint32_t sequence, std::span<const uint8_t> data)
{
    gamedata::Bytes packet(NET_HEADERSIZE + data.size());
    Packet_WriteWord(&packet[0], flags | uint32_t(packet.size()));
    Packet_WriteWord(&packet[PACKET_WORD], sequence);
    std::ranges::copy(data, packet.begin() + NET_HEADERSIZE);
    os::UdpWrite(socket_, packet, server_);
}

void RemotePlayer::Send(std::span<const uint8_t> message)
{
    SendPacket(PACKET_FLAG_UNRELIABLE, sent_++, message);
}

void RemotePlayer::Send(const Move& move)
{
    gamedata::ByteWriter message;
    message.Byte(clc_move).Float(float(sv.time));
    for (float angle : {move.pitch, move.yaw, 0.0f}) {
        // A yaw of 90 goes out as 16384 in the 16-bit form and as 64 in the 8-bit form. Negative
        // angles wrap: -90 becomes byte 192.
        if (precise_angles_)
            message.Short(int16_t(std::lround(angle * 65536 / 360)));
        else
            message.Byte(uint8_t(std::lround(angle * 256 / 360)));
    }
    Send(message.Short(move.forward).Short(move.side).Short(move.up).Byte(move.buttons).Byte(move.impulse).bytes);
}

void RemotePlayer::Command(std::string_view line)
{
    Send(gamedata::ByteWriter().Byte(clc_stringcmd).Text(line).Byte(0).bytes);
}

void RemotePlayer::Receive()
{
    uint8_t packet[NET_DATAGRAMSIZE];
    os::UdpAddress from;
    // Reads until nothing as long as a header is left.
    for (int length; (length = os::UdpRead(socket_, packet, from)) >= NET_HEADERSIZE;) {
        const uint32_t flags = Packet_ReadWord(packet);
        const uint32_t sequence = Packet_ReadWord(packet + PACKET_WORD);
        if (flags & PACKET_FLAG_UNRELIABLE) {
            datagram.assign(packet + NET_HEADERSIZE, packet + length);
        } else if (flags & PACKET_FLAG_RELIABLE) {
            // Repeats are acknowledged too, since the server may have missed the first
            // acknowledgement. Only the expected number is appended: after packet 3 the count is
            // 4, and a second 3 adds nothing.
            SendPacket(PACKET_FLAG_ACK, sequence, {});
            if (sequence == received_) {
                received_++;
                stream_.append(packet + NET_HEADERSIZE, packet + length);
            }
        }
    }
}

std::string RemotePlayer::TakeStream()
{
    Receive();
    // Lets the server read commands already sent; otherwise the wait below could end before it had
    // queued an answer.
    RunFrames(1);
    RunFramesUntil([&] {
        Receive();
        const Client& client = *slot_;
        // Pending data counts only if the client is spawned or due sign-on data, as it might
        // otherwise stay queued and the wait would run out of patience.
        const bool has_more = client.message.cursize > 0 && (client.spawned || client.sendsignon);
        return !client.active || (client.netconnection->can_send && !has_more);
    });
    return std::exchange(stream_, {});
}

} // namespace support
