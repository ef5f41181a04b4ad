/*
 * Turns the names that the running engine knows into console scripts and dictionary words, so that
 * there is no list to keep up to date. Commands come from the output of "cmdlist" and variables
 * from cvar_vars, so the engine must have started. ConsoleSeeds() combines both with the scripts
 * from ExtremeSettings().
 */
#include "words.h"

#include "foundation/command.h"
#include "foundation/cvar.h"
#include "support/engine.h"

#include <sstream>

namespace fuzz {
namespace {

std::vector<std::string> CommandNames()
{
    std::vector<std::string> names;
    std::istringstream listing(support::Run("cmdlist"));
    for (std::string name; listing >> name;) {
        // The listing is split at white space, and this drops the words in it that are not
        // commands.
        if (Cmd_Exists(name.c_str()))
            names.push_back(name);
    }
    return names;
}

// Variables often matter only while another is on, so each seed sets a different half of them.
std::string Settings(const char* value, unsigned half)
{
    std::string script;
    unsigned number = 0;
    for (const Cvar* variable = cvar_vars; variable; variable = variable->next) {
        const std::string name = variable->name;
        const bool stops_frames = name == "hv_maxfps" || name.starts_with("host_") || name.starts_with("net_");
        // half / 2 picks a bit of the variable's number, and the lowest bit of half reverses the
        // choice. With half 2, variables 2 and 3 get the value while 1 and 4 get "1"; half 3 swaps
        // them.
        if (!stops_frames)
            script += name + " " + ((++number >> half / 2 ^ half) & 1 ? value : "1") + "\n";
    }
    return script;
}

} // namespace

std::vector<std::string> ExtremeSettings()
{
    std::vector<std::string> scripts;
    for (const char* value : {"nan", "inf", "-3e38", "2147483647", "-1", "0"}) {
        for (unsigned half = 0; half < 8; half++)
            scripts.push_back(Settings(value, half));
    }
    return scripts;
}

Seeds ConsoleSeeds()
{
    Seeds seeds = {.words = {std::begin(EXTREME_NUMERALS), std::end(EXTREME_NUMERALS)}};
    seeds.AddText("alias a \"echo a; wait; b\"\nalias b \"toggle coop; cycle skill 1 2; a\" // round\na\n");
    for (const std::string& script : ExtremeSettings())
        seeds.AddText(script);

    for (const std::string& name : CommandNames()) {
        std::string uses = name;
        uses.append("\nwait\n").append(name).append(" 1\nwait\n").append(name).append(" small 2 3 4\n");
        seeds.AddText(std::string(uses).append("changelevel absent\n").append(uses));
        // The line break in front lets the word start a command wherever the fuzzer puts it.
        seeds.words.push_back(std::string("\n").append(name).append(" "));
    }
    for (const Cvar* variable = cvar_vars; variable; variable = variable->next) {
        for (const char* value : {" 1\n", " nan\n", " 3e38\n", " -2147483648\n"})
            seeds.words.push_back("\n" + (variable->name + std::string(value)));
    }
    return seeds;
}

} // namespace fuzz
