/*
 * Gives a test process its own game folder, and brings up the engine's base modules with fatal
 * errors and printed text redirected. The folder is created on first use, so files can be written
 * before booting. PrepareProcess sets up the arguments, hooks and heap on which the boot functions
 * build. Printed text gathers in one string, which TakeOutput empties and Run uses to isolate the
 * output of a command.
 */
#include "support/engine.h"

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace support {
namespace {

constexpr int HEAP_SIZE = 32 << 20;

std::string output;

struct TemporaryFolder {
    std::string path = (fs::temp_directory_path() / "holvarin.XXXXXX").string();
    // A forked child inherits this object, and must not delete the folder when it exits while the
    // parent still uses it.
    pid_t owner = getpid();

    TemporaryFolder()
    {
        // mkdtemp replaces the X characters in place, so path holds the real name afterwards.
        if (!mkdtemp(path.data()))
            throw std::runtime_error("no temporary folder");
        fs::create_directory(fs::path(path) / BASE_GAME);
    }

    ~TemporaryFolder()
    {
        // Failure to remove the folder is ignored, because a destructor must not throw.
        std::error_code ignored;
        if (getpid() == owner)
            fs::remove_all(path, ignored);
    }
};

} // namespace

const std::string& BaseFolder()
{
    static const TemporaryFolder folder;
    return folder.path;
}

std::string GamePath(std::string_view name)
{
    return (fs::path(BaseFolder()) / BASE_GAME / name).string();
}

void WriteGameFile(std::string_view name, std::string_view text)
{
    const fs::path path = GamePath(name);
    fs::create_directories(path.parent_path());
    fs::remove(path); // it may be the link to the sample game
    std::ofstream(path, std::ios::binary) << text;
}

void WriteGameFile(std::string_view name, std::span<const uint8_t> bytes)
{
    WriteGameFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A file that cannot be opened reads as an empty string.
std::string ReadGameFile(std::string_view name)
{
    std::ifstream file(GamePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void InstallSampleGame()
{
    // A pack that is already there, such as one written by the test, is kept.
    if (!fs::exists(GamePath("pak0.pak")))
        fs::create_symlink(SAMPLE_PACK, GamePath("pak0.pak"));
}

HostParms PrepareProcess(const Arguments& arguments)
{
    // The engine is handed pointers into these strings, so both vectors are static and stay
    // unchanged after this call.
    static Arguments texts;
    static std::vector<const char*> vector;
    if (!texts.empty())
        throw std::logic_error("the engine starts only once in a process");

    texts = arguments;
    // Besides serving as argument 0, the program name keeps texts from being empty, which the
    // check above relies on even when no arguments are given.
    texts.insert(texts.begin(), "holvarin");
    for (const std::string& text : texts)
        vector.push_back(text.c_str());
    COM_InitArgv(int(vector.size()), vector.data());

    sys_dedicated = COM_CheckParm("-dedicated");
    sys_hooks.fatal = [](const char* message) { throw FatalError(message); };
    sys_hooks.print = [](const char* text) { output += text; };
    return {BaseFolder().c_str(), nullptr, com_argc, com_argv, Memory_Alloc(HEAP_SIZE), HEAP_SIZE};
}

void BootFoundation(const Arguments& arguments)
{
    const HostParms parms = PrepareProcess(arguments);
    Memory_Init(parms.membase, parms.memsize);
    Cbuf_Init();
    Cmd_Init();
    Cvar_Init();
    COM_Init(parms.basedir, parms.cachedir);
    Con_Init();
    // Drops the start-up messages, so that the test begins with no output.
    TakeOutput();
}

std::string Run(std::string_view text)
{
    TakeOutput();
    Cbuf_AddText(text);
    // The newline ends the last command, so that it runs now and does not join text queued later.
    Cbuf_AddText("\n");
    Cbuf_Execute();
    return TakeOutput();
}

std::string TakeOutput()
{
    return std::exchange(output, {});
}

} // namespace support
