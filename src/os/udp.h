// Non-blocking IPv4 UDP sockets, and what the machine knows about names and addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace os {

// The numbers are in the machine's own byte order: 10.0.0.1 is 0x0a000001.
struct UdpAddress {
    std::uint32_t ip = 0;
    std::uint16_t port = 0;

    // Which of this machine's addresses to write from; 0 leaves it to the system. A read notes the one that the sender
    // wrote to, since peers take no answer from any other.
    std::uint32_t own_ip = 0;

    bool operator==(const UdpAddress& other) const { return ip == other.ip && port == other.port; }
};

constexpr std::uint32_t IP_ANY = 0;
constexpr std::uint32_t IP_LOOPBACK = 0x7f000001;

constexpr int NO_SOCKET = -1;

// What a read or a write returns in place of a byte count. Zero bytes is a datagram like any other.
constexpr int UDP_ERROR = -1;
constexpr int UDP_NOTHING = -2; // no datagram waits, or the system cannot take one just now

// Returns NO_SOCKET on failure. Child processes do not inherit the socket.
int UdpOpen();
bool UdpBind(int socket, UdpAddress address);
bool UdpAllowBroadcast(int socket);
void UdpClose(int socket);
UdpAddress UdpOwnAddress(int socket);

bool UdpDatagramWaiting(int socket);
// A datagram longer than the buffer is cut.
int UdpRead(int socket, std::span<std::uint8_t> buffer, UdpAddress& from);
int UdpWrite(int socket, std::span<const std::uint8_t> datagram, UdpAddress to);
// To every machine on the network of the default route or, where there is no router, on that of `own_ip`.
int UdpBroadcast(int socket, std::span<const std::uint8_t> datagram, std::uint16_t port, std::uint32_t own_ip);

std::optional<std::string> MachineName();
// The addresses of the interfaces that are up; the loopback address only when there is no other.
std::vector<std::uint32_t> MachineAddresses();
// The name's first IPv4 address, or nothing when it has none or the answer does not come in time.
std::optional<std::uint32_t> LookUpHost(const char* name, double seconds);

} // namespace os
