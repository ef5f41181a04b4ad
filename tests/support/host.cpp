// The Boot functions that need the whole engine.

#include "support/engine.h"

#include "foundation/text.h"
#include "sys/services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace support {
namespace {

// Tests run side by side, and every client and probe among them binds a port that the kernel picks
// from its ephemeral range. A server's port is therefore taken from just below that range, and this
// process holds the same port on 127.0.0.2 until it ends, so that no other test can pick it meanwhile
// (the system tests' harness takes its ports the same way).
std::pair<int, int> ServerPortRange()
{
    int ephemeral_low = 32768;
    if (std::FILE* file = std::fopen("/proc/sys/net/ipv4/ip_local_port_range", "r")) {
        if (std::fscanf(file, "%d", &ephemeral_low) != 1)
            ephemeral_low = 32768;
        std::fclose(file);
    }
    return {std::max(1024, ephemeral_low - 8192), ephemeral_low};
}

bool BindLoopback(int socket, std::uint32_t host, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(std::uint16_t(port));
    return bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

std::string FreePort()
{
    constexpr std::uint32_t RESERVATION_HOST = 0x7f000002; // 127.0.0.2
    const auto [low, high] = ServerPortRange();
    const int count = high - low;
    const int first = int((unsigned(getpid()) * 7919u) % unsigned(count));
    for (int i = 0; i < count; i++) {
        const int port = low + (first + i) % count;
        const int reservation = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (!BindLoopback(reservation, RESERVATION_HOST, port)) {
            close(reservation);
            continue;
        }
        const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const bool free = BindLoopback(probe, INADDR_LOOPBACK, port);
        close(probe);
        if (free)
            return std::to_string(port); // the reservation stays open until the process ends
        close(reservation);
    }
    throw std::runtime_error("no free port");
}

// The test's own arguments come first, so that they win.
void BootHost(Arguments arguments, const Arguments& defaults)
{
    arguments.insert(arguments.end(), defaults.begin(), defaults.end());
    arguments.insert(arguments.end(), {"-ip", "127.0.0.1", "-port", FreePort()});

    InstallSampleGame();
    COM_CopyString(sys_exedir, BaseFolder());
    HostParms parms = PrepareProcess(arguments);
    Host_Init(parms);
    RunFrames(1);
}

} // namespace

void BootDedicatedServer(int players, const Arguments& arguments)
{
    BootHost(arguments, {"-dedicated", std::to_string(players)});
}

void BootClient(const Arguments& arguments)
{
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("LP_NUM_THREADS", "0", false); // tests run side by side already
    unsetenv("DISPLAY");

    Arguments defaults = {"-window", "-width", "640", "-height", "480"};
    if (std::find(arguments.begin(), arguments.end(), "-simsound") == arguments.end())
        defaults.push_back("-nosound");
    BootHost(arguments, defaults);
}

void RunFrames(int count, double seconds_each)
{
    for (int frame = 0; frame < count; frame++)
        Host_Frame(seconds_each);
}

} // namespace support
