// A map: loaded, spawned, run through, shot at and drawn.

#include "harness/game.h"
#include "support/engine.h"

namespace fuzz {
namespace {

void Run(Input input)
{
    Install("maps/fuzz.bsp", input);
    support::Run("r_shadows 1; map fuzz");
    if (SignOn())
        Play();
}

Seeds Maps()
{
    gamedata::MapBuilder bare = gamedata::OneRoom({{-32, -32, 0}, {32, 32, 80}});
    bare.AddTexture("wall", {16, 16, 7});
    bare.AddEntity({{"classname", "player_start"}, {"origin", "0 0 25.000"}});
    return {{SmallLevel().Build(), bare.Build()}};
}

} // namespace

const Target TARGET = {StartClient, Maps, Run, ResetGame};

} // namespace fuzz
