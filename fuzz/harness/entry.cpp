// libFuzzer's entry points. Two switches are our own:
//     --seeds=FOLDER   writes the seeds there, and the words to FOLDER.dict
//     --verbose        shows what the engine prints

#include "foundation/random.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "stand_ins.h"
#include "support/engine.h"
#include "target.h"

#include <cstdlib>

using fuzz::TARGET;

namespace {

bool verbose;

std::string DictionaryLine(const std::string& word)
{
    std::string escaped;
    for (const uint8_t byte : word)
        escaped += COM_FormatTemp("\\x%02x", byte);
    return '"' + escaped + "\"\n";
}

void WriteSeeds(const std::string& folder)
{
    const fuzz::Seeds seeds = TARGET.seeds();
    for (size_t i = 0; i < seeds.inputs.size(); i++)
        gamedata::WriteFile(folder + "/" + std::to_string(i), seeds.inputs[i]);

    std::string dictionary = "# One word to a line.\n";
    for (const std::string& word : seeds.words)
        dictionary += DictionaryLine(word);
    gamedata::WriteFile(folder + ".dict", gamedata::ToBytes(dictionary));
}

// These errors mean that the engine has damaged its own memory.
bool TellsOfCorruption(std::string_view error)
{
    return error.starts_with("Hunk_Check") || error.starts_with("Z_CheckHeap") || error.starts_with("Z_Free");
}

void Judge(const char* error)
{
    const bool passes = TARGET.errors == fuzz::Errors::PASS && !TellsOfCorruption(error);
    if (verbose || !passes)
        std::fprintf(stderr, "ERROR: %s\n", error);
    if (!passes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    constexpr std::string_view SEEDS = "--seeds=";

    TARGET.start();
    for (const std::string_view argument : std::span(*argv, size_t(*argc))) {
        verbose |= argument == "--verbose";
        if (argument.starts_with(SEEDS)) {
            WriteSeeds(std::string(argument.substr(SEEDS.size())));
            std::exit(EXIT_SUCCESS);
        }
    }
    sys_hooks.print = verbose ? +[](const char* text) { std::fputs(text, stderr); } : nullptr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    com_random = RandomGenerator(1);
    try {
        TARGET.run({data, size});
    } catch (const support::FatalError& error) {
        Judge(error.what());
    } catch (const HostAbortFrame&) {
        Judge("the frame was abandoned");
    } catch (const fuzz::Quit&) {
        Judge("the program quit");
    }
    TARGET.reset();
    return 0;
}

// The engine keeps its memory to the end, and so do the GL drivers.
extern "C" const char* __asan_default_options() // NOLINT(bugprone-reserved-identifier)
{
    return "detect_leaks=0";
}
