// A demo file, played, drawn and heard.

#include "harness/broadcasts.h"
#include "harness/game.h"

namespace fuzz {
namespace {

Seeds Demos()
{
    Seeds seeds;
    for (const Messages& broadcast : Broadcasts())
        seeds.inputs.push_back(DemoOf(broadcast));
    return seeds;
}

} // namespace

const Target TARGET = {StartClient, Demos, WatchDemo, ResetGame};

} // namespace fuzz
