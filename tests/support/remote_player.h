// A bare client on a real UDP socket, for a server in the same process. It runs server frames where it has to wait.
#pragma once

#include "gamedata/bytes.h"
#include "os/udp.h"
#include "server/server.h"

namespace support {

struct Move {
    int forward = 0, side = 0, up = 0;
    float pitch = 0, yaw = 0;
    int buttons = 0, impulse = 0;
};

class RemotePlayer {
public:
    // Takes a slot, and goes no further.
    explicit RemotePlayer(int peer_kind = 1);
    ~RemotePlayer();
    RemotePlayer(const RemotePlayer&) = delete;
    RemotePlayer& operator=(const RemotePlayer&) = delete;

    // Signs on, and stands at the origin given. Returns the player's entity.
    Edict& Join(const Vector3& origin);

    // The server reads these in its next frame.
    void Send(std::span<const uint8_t> message);
    void Send(const Move& move);
    void Command(std::string_view line);

    // Takes in and acknowledges what has arrived.
    void Receive();

    // Runs frames until the server has nothing more to say, and returns the reliable bytes since the last call.
    std::string TakeStream();

    Client& Slot() const { return *slot_; }

    gamedata::Bytes datagram; // the latest unreliable message

private:
    void SendPacket(uint32_t flags, uint32_t sequence, std::span<const uint8_t> data);

    int socket_ = os::UdpOpen();
    os::UdpAddress server_;
    Client* slot_ = nullptr;
    bool precise_angles_;
    uint32_t sent_ = 0, received_ = 0;
    std::string stream_;
};

} // namespace support
