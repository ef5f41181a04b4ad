// Console text, as a script, the remote console or the game logic gives it to a dedicated server with a player on it.

#include "harness/game.h"
#include "harness/words.h"
#include "support/engine.h"
#include "support/remote_player.h"

namespace fuzz {
namespace {

void Run(Input input)
{
    Install("fuzz.cfg", input);
    support::Run("map small; ban off");
    support::RemotePlayer player;
    player.Join({-40, 0, 25});

    support::Run("exec fuzz");
    for (int frame = 0; frame < 6; frame++) {
        player.Send(support::Move{.forward = 200, .buttons = frame});
        RunFrames(1);
        player.Receive();
    }
}

} // namespace

const Target TARGET = {StartServer, ConsoleSeeds, Run, ResetGame};

} // namespace fuzz
