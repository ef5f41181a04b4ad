// Brings the engine up inside a test. Every test has a process of its own, so it may do this once and need not tidy up.
#pragma once

#include "host/host.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace support {

using Arguments = std::vector<std::string>;

// What Sys_Error throws after a Boot function, in place of ending the program.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The temporary base folder of this process.
const std::string& BaseFolder();

// Loose files in the base game's folder. Packs hide them: to replace a file of the sample game, write "pak1.pak".
std::string GamePath(std::string_view name);
void WriteGameFile(std::string_view name, std::string_view text);
void WriteGameFile(std::string_view name, std::span<const uint8_t> bytes);
std::string ReadGameFile(std::string_view name);

// Puts the sample game's pack in the base folder. The two host Boot functions do so themselves.
void InstallSampleGame();

// Takes the arguments, catches errors and output, and allocates a heap: the first step of every Boot function.
HostParms PrepareProcess(const Arguments& arguments);

// Memory, commands, variables, files and the console. A test starts further modules itself.
void BootFoundation(const Arguments& arguments = {});

// The whole host with the sample game, its start-up script run. The server listens on a free loopback port.
void BootDedicatedServer(int players = 8, const Arguments& arguments = {});
// Likewise, drawing into an off-screen window, without sound unless the arguments hold "-simsound".
void BootClient(const Arguments& arguments = {});

// Queues console text and runs the command buffer; returns what that printed.
std::string Run(std::string_view text);
void RunFrames(int count, double seconds_each = 0.05);

// Everything printed since the last call.
std::string TakeOutput();

// The message of the fatal error that the action raises, or "".
template <typename Action>
std::string FatalErrorOf(Action action)
{
    try {
        action();
    } catch (const FatalError& error) {
        return error.what();
    }
    return "";
}

} // namespace support
