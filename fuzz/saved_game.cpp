// A saved game: loaded, played on, and saved again.

#include "harness/game.h"
#include "harness/words.h"
#include "support/engine.h"

namespace fuzz {
namespace {

void Run(Input input)
{
    Install("fuzz.sav", input);
    support::Run("load fuzz");
    // When sign-on fails there is no game to play on or to save, so the run ends here.
    if (!SignOn())
        return;
    Play();
    support::Run("save again");
}

Seeds SavedGames()
{
    Seeds seeds = {.words = {std::begin(EXTREME_NUMERALS), std::end(EXTREME_NUMERALS)}};
    // Gives each field as a quoted key and value on a line of its own, such as "solid" "3".
    for (const char* field : {"move_type", "solid", "flags", "frame", "skin", "colormap", "effects", "model_index",
                              "owner", "enemy", "ground_entity", "water_level", "ideal_pitch", "fix_angle"})
        seeds.words.push_back(std::string("\n\"") + field + "\" \"3\"\n");

    support::Run("map small");
    SignOn();
    for (int moment = 0; moment < 2; moment++) {
        Play();
        support::Run("save seed");
        // Both passes save under the same name, so the file is read back before the second save
        // replaces it.
        seeds.inputs.push_back(GameFile("seed.sav"));
    }
    return seeds;
}

} // namespace

const Target TARGET = {StartClient, SavedGames, Run, ResetGame};

} // namespace fuzz
