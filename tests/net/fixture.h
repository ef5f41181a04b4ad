// The network layer without a game, and a bare UDP socket to talk to it.
#pragma once

#include "net/control.h"
#include "net/datagram.h"
#include "os/clock.h"
#include "server/server.h"
#include "support/engine.h"

#include <optional>
#include <string>

inline void BootNetwork(support::Arguments arguments = {})
{
    // Static, because svs.clients goes on pointing here after the return.
    static Client slots[4];

    // Added before the boot, which reads the arguments; it ties the network layer to loopback,
    // where BareSocket lives.
    arguments.insert(arguments.end(), {"-ip", "127.0.0.1"});
    support::BootFoundation(arguments);
    svs.clients = slots;
    svs.maxclients = svs.maxclientslimit = std::size(slots);
    NET_Init();
}

// The result points into the string, which must outlive it and keep its size. Setting cursize
// marks the whole string as content.
inline Sizebuf MessageOver(std::string& bytes)
{
    Sizebuf message = SZ_Over({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
    message.cursize = message.maxsize;
    return message;
}

// The copy taken by value gives MessageOver bytes that it may point to until the send returns.
inline Sent SendReliable(KSocket* sock, std::string bytes)
{
    return NET_SendMessage(sock, MessageOver(bytes));
}

inline Sent SendUnreliable(KSocket* sock, std::string bytes)
{
    return NET_SendUnreliableMessage(sock, MessageOver(bytes));
}

inline std::string LastMessage()
{
    return {net_message.data, net_message.data + net_message.cursize};
}

inline std::string BigEndian(uint32_t word)
{
    return {char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
}

// The top bit marks a control packet, and the length counts its own four bytes: a payload of 4
// gives 80 00 00 08.
inline std::string ControlPacket(const std::string& payload)
{
    return BigEndian(0x80000000 | (payload.size() + 4)) + payload;
}

// On loopback, a datagram has arrived by the time that its sending returns.
class BareSocket {
public:
    // Port 0 lets the system choose a free one, which Address then reports.
    explicit BareSocket(uint32_t ip = os::IP_LOOPBACK) { os::UdpBind(socket_, {ip, 0}); }
    ~BareSocket() { os::UdpClose(socket_); }
    // A copy would close the same socket twice.
    BareSocket(const BareSocket&) = delete;

    NetAddress Address() const { return os::UdpOwnAddress(socket_); }

    void Send(const std::string& bytes, NetAddress to) const
    {
        os::UdpWrite(socket_, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, to);
    }

    std::optional<std::string> Receive()
    {
        uint8_t bytes[NET_MAXMESSAGE];
        NetAddress from;
        const int size = os::UdpRead(socket_, bytes, from);
        // Nothing waiting gives nullopt and leaves sender as it was, whereas an empty datagram
        // gives an empty string.
        if (size < 0)
            return std::nullopt;
        sender = from;
        return std::string(bytes, bytes + size);
    }

    NetAddress sender; // of the last datagram received

private:
    // Opened by the initializer, before the constructor's body binds it.
    int socket_ = os::UdpOpen();
};

// A connection as the handshake leaves it.
inline KSocket* ConnectionTo(NetAddress peer)
{
    LanDriver& lan = Datagram_LanDrivers()[0];
    net_driverlevel = DRIVER_DATAGRAM;
    NET_SetTime();
    KSocket* sock = NET_NewKSocket();
    // Each connection gets a socket of its own on a free port, so AddressOf tells two of them
    // apart.
    Control_Establish(*sock, {&lan, lan.OpenSocket(0), peer}, {});
    return sock;
}

inline NetAddress AddressOf(const KSocket* sock)
{
    return os::UdpOwnAddress(sock->socket);
}
