/*
 * Wraps the system's IPv4 datagram calls. Callers see addresses in the machine's byte order, and
 * these are turned to network order just before a system call and back right after it. UdpRead and
 * UdpWrite both go through an Envelope, which joins the peer's address to the local one, and
 * through TransferResult, which tells a passing failure from a lasting one. LookUpHost hands
 * Resolve to a thread of its own and waits for a limited time.
 */
#include "os/udp.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <future>
#include <thread>

namespace os {
namespace {

// Leaves own_ip out, since a sockaddr_in holds a single address; Envelope carries it separately.
sockaddr_in ToSystem(UdpAddress address)
{
    sockaddr_in system = {};
    system.sin_family = AF_INET;
    system.sin_addr.s_addr = htonl(address.ip);
    system.sin_port = htons(address.port);
    return system;
}

UdpAddress FromSystem(const sockaddr_in& system)
{
    return {ntohl(system.sin_addr.s_addr), ntohs(system.sin_port)};
}

// The address must be of family AF_INET, as the cast takes that for granted. Resolve asks for this
// family alone, and MachineAddresses checks it first.
std::uint32_t IpOf(const sockaddr* address)
{
    return FromSystem(*reinterpret_cast<const sockaddr_in*>(address)).ip;
}

// A datagram with both of its addresses, as sendmsg and recvmsg take it.
class Envelope {
public:
    // The buffer is not copied, so it must outlive the call. An iovec has no const form, hence the
    // cast; sendmsg only reads through it, and UdpRead passes memory that may be written.
    Envelope(std::span<const std::uint8_t> data, UdpAddress peer)
        : peer_(ToSystem(peer)), data_{const_cast<std::uint8_t*>(data.data()), data.size()}
    {
        in_pktinfo info = {};
        info.ipi_spec_dst.s_addr = htonl(peer.own_ip);
        cmsghdr* option = CMSG_FIRSTHDR(&header_);
        option->cmsg_len = CMSG_LEN(sizeof info);
        option->cmsg_level = IPPROTO_IP;
        option->cmsg_type = IP_PKTINFO;
        std::memcpy(CMSG_DATA(option), &info, sizeof info);
    }
    // header_ points at the object's own members, so a copy would still refer to the original.
    Envelope(const Envelope&) = delete;
    Envelope& operator=(const Envelope&) = delete;

    msghdr* Header() { return &header_; }

    // Even an empty option would override the address that a socket is bound to.
    void DropOwnAddress() { header_.msg_controllen = 0; }

    // After a read, the system has replaced the address and the option. If no option came, own_ip
    // stays 0.
    UdpAddress Peer() const
    {
        in_pktinfo info = {};
        if (const cmsghdr* option = CMSG_FIRSTHDR(&header_))
            std::memcpy(&info, CMSG_DATA(option), sizeof info);
        UdpAddress peer = FromSystem(peer_);
        peer.own_ip = ntohl(info.ipi_spec_dst.s_addr);
        return peer;
    }

private:
    sockaddr_in peer_;
    iovec data_;
    // The alignment lets the buffer be read as a cmsghdr, and CMSG_SPACE counts the padding around
    // the one option.
    alignas(cmsghdr) char options_[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr header_ = {&peer_, sizeof peer_, &data_, 1, options_, sizeof options_, 0};
};

bool SwitchOn(int socket, int level, int option)
{
    const int on = 1;
    return setsockopt(socket, level, option, &on, sizeof on) == 0;
}

// Looks at errno, so no other call may come between the transfer and this.
int TransferResult(ssize_t bytes)
{
    if (bytes >= 0)
        return int(bytes);

    // A refusal is only the echo of an earlier datagram that found nobody.
    const bool passing = errno == EAGAIN || errno == EINTR || errno == ENOBUFS || errno == ECONNREFUSED;
    return passing ? UDP_NOTHING : UDP_ERROR;
}

std::optional<std::uint32_t> Resolve(const std::string& name)
{
    addrinfo wanted = {};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &wanted, &found) != 0)
        return std::nullopt;

    // Taken before the list that holds it is freed.
    const std::uint32_t ip = IpOf(found->ai_addr);
    freeaddrinfo(found);
    return ip;
}

} // namespace

int UdpOpen()
{
    const int opened = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    // A socket without this option still works, but its reads leave own_ip at 0.
    if (opened != NO_SOCKET)
        SwitchOn(opened, IPPROTO_IP, IP_PKTINFO); // for UdpAddress::own_ip
    return opened;
}

bool UdpBind(int socket, UdpAddress address)
{
    const sockaddr_in system = ToSystem(address);
    return bind(socket, reinterpret_cast<const sockaddr*>(&system), sizeof system) == 0;
}

bool UdpAllowBroadcast(int socket)
{
    return SwitchOn(socket, SOL_SOCKET, SO_BROADCAST);
}

void UdpClose(int socket)
{
    close(socket);
}

// After a bind to port 0, this tells which port the system chose. If the query fails, the result
// is all zeros.
UdpAddress UdpOwnAddress(int socket)
{
    sockaddr_in system = {};
    socklen_t size = sizeof system;
    getsockname(socket, reinterpret_cast<sockaddr*>(&system), &size);
    return FromSystem(system);
}

bool UdpDatagramWaiting(int socket)
{
    // With a timeout of 0, poll looks and returns at once. A pending socket error counts as well,
    // so the read that follows may still give UDP_NOTHING.
    pollfd watched = {socket, POLLIN, 0};
    return poll(&watched, 1, 0) > 0;
}

int UdpRead(int socket, std::span<std::uint8_t> buffer, UdpAddress& from)
{
    Envelope envelope(buffer, {});
    const int result = TransferResult(recvmsg(socket, envelope.Header(), 0));
    // Set even when the read failed, so `from` has a meaning only with a result of zero or more.
    from = envelope.Peer();
    return result;
}

int UdpWrite(int socket, std::span<const std::uint8_t> datagram, UdpAddress to)
{
    Envelope envelope(datagram, to);
    if (to.own_ip == IP_ANY)
        envelope.DropOwnAddress();
    return TransferResult(sendmsg(socket, envelope.Header(), 0));
}

int UdpBroadcast(int socket, std::span<const std::uint8_t> datagram, std::uint16_t port, std::uint32_t own_ip)
{
    // Given a source address, the system needs no route to pick the interface.
    const int result = UdpWrite(socket, datagram, {INADDR_BROADCAST, port});
    // UDP_NOTHING is not tried again, because the system did not refuse the route, it was merely
    // busy.
    return result != UDP_ERROR ? result : UdpWrite(socket, datagram, {INADDR_BROADCAST, port, own_ip});
}

std::optional<std::string> MachineName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name) != 0)
        return std::nullopt;
    return name;
}

std::vector<std::uint32_t> MachineAddresses()
{
    std::vector<std::uint32_t> addresses;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) == 0) {
        for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
            // Up and not loopback: with both flags set, the masked value differs from IFF_UP and
            // the entry is passed over.
            const bool usable = (entry->ifa_flags & (IFF_UP | IFF_LOOPBACK)) == IFF_UP;
            // An interface without an address has a null ifa_addr, so that is tested before the
            // family.
            if (usable && entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET)
                addresses.push_back(IpOf(entry->ifa_addr));
        }
        freeifaddrs(interfaces);
    }
    if (addresses.empty())
        addresses.push_back(IP_LOOPBACK);
    return addresses;
}

std::optional<std::uint32_t> LookUpHost(const char* name, double seconds)
{
    // The resolver cannot be interrupted, so it gets a thread that is left to itself when it takes too long.
    std::packaged_task<std::optional<std::uint32_t>(const std::string&)> task(Resolve);
    auto answer = task.get_future();
    // The name is copied, since the thread may outlive the caller's string. A future from a
    // packaged_task does not wait in its destructor, as one from std::async would, so the early
    // return below is truly early.
    std::thread(std::move(task), std::string(name)).detach();

    if (answer.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready)
        return std::nullopt;
    return answer.get();
}

} // namespace os
