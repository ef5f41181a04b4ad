// The client's work in one frame of a crowded game: parsing the entity updates and placing the entities.

#include "client/client.h"
#include "client/parse.h"
#include "client/relink.h"
#include "foundation/system.h"
#include "support/engine.h"

#include <benchmark/benchmark.h>

namespace {

// Writes one message that holds an update for each of the entities 1 to count. The number goes out
// as a single byte, so count must stay at or below 255; the benchmark asks for 250.
void WriteUpdates(int count)
{
    // Each field bit here must have its value written below, in the order the parser reads: model
    // 2, frame 0, then three coordinates.
    constexpr int BITS = EU_SIGNAL | EU_MOREBITS | EU_MODEL | EU_FRAME | EU_ORIGIN0 | EU_ORIGIN1 | EU_ORIGIN2;
    SZ_Clear(net_message);
    for (int number = 1; number <= count; number++) {
        MSG_WriteShort(net_message, BITS);
        MSG_WriteByte(net_message, number);
        MSG_WriteByte(net_message, 2);
        MSG_WriteByte(net_message, 0);
        for (int axis = 0; axis < 3; axis++)
            MSG_WriteCoord(net_message, float(number));
    }
}

void ClientParseAndRelink(benchmark::State& state)
{
    if (!host_initialized)
        support::BootClient();
    support::Run("map start");
    support::RunFrames(10);

    WriteUpdates(int(state.range(0)));
    for ([[maybe_unused]] auto frame : state) {
        CL_ParseServerMessage();
        CL_RelinkEntities();
    }
    // An item is one entity, so the reported rate is entities per second rather than frames.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ClientParseAndRelink)->Arg(250);

} // namespace
