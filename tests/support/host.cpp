// The Boot functions that need the whole engine.

#include "support/engine.h"

#include "foundation/text.h"
#include "sys/services.h"

#include <algorithm>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {
namespace {

std::string FreePort()
{
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    if (!bound)
        throw std::runtime_error("no free port");
    return std::to_string(ntohs(address.sin_port));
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
