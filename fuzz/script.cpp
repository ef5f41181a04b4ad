// Console text, as a script holds it or a server stuffs it, run by a client in the middle of a game.

#include "harness/broadcasts.h"
#include "harness/game.h"
#include "harness/words.h"
#include "support/engine.h"

namespace fuzz {
namespace {

// They show what a game alone does not: other players, scores, and every effect.
std::vector<std::string> demo_commands;

void Start()
{
    StartClient();
    for (const Messages& broadcast : Broadcasts()) {
        const std::string name = "demo" + std::to_string(demo_commands.size());
        Install(name + ".dem", DemoOf(broadcast));
        demo_commands.push_back("\nplaydemo " + name + "\n");
    }
}

void Run(Input input)
{
    Install("fuzz.cfg", input);
    support::Run("map small");
    SignOn();
    support::Run("exec fuzz");
    Play();
}

Seeds Scripts()
{
    Seeds seeds = ConsoleSeeds();
    seeds.inputs.push_back(GameFile("default.cfg"));
    seeds.AddText("record take; wait; wait; stop; playdemo take\n");
    seeds.AddText("save slot; load slot\n");

    size_t turn = 0;
    for (const std::string& script : ExtremeSettings())
        seeds.AddText(script + "+showscores; cl_demorewind 0" + demo_commands[turn++ % demo_commands.size()]);
    seeds.words.insert(seeds.words.end(), demo_commands.begin(), demo_commands.end());
    return seeds;
}

} // namespace

const Target TARGET = {Start, Scripts, Run, ResetGame};

} // namespace fuzz
