// The executor on a tight float loop, beside the same loop in Lua 5.4 as a yardstick.

#include "gamedata/progs_assembler.h"
#include "progs/execute.h"
#include "progs/progs.h"
#include "support/engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <optional>

namespace {

constexpr int TURNS = 20000; // of four statements each, to stay under the runaway limit

// Runs the loop as often as its argument says, and prints the processor time that took.
constexpr const char* LUA_LOOP = R"(
    local calls, turns = tonumber(arg[1]), arg[2] + 0.0
    local function loop(limit)
        local sum, count, step = 0.0, 0.0, 1.0
        repeat
            sum = sum + count
            count = count + step
        until not (count < limit)
        return sum
    end
    local start = os.clock()
    for _ = 1, calls do loop(turns) end
    print(os.clock() - start)
)";

// Assembles the loop, writes it out as a progs file and loads that, so the executor runs it by the
// same path as a game's own code. The file must exist before PR_LoadProgs is given its name, and
// the function can be looked up only after that.
FunctionValue LoadLoop()
{
    using gamedata::Op;
    gamedata::ProgsAssembler progs;
    progs.Begin("loop");
    const gamedata::Operand sum = progs.Local(gamedata::Type::Float), count = progs.Local(gamedata::Type::Float);
    const gamedata::Label again = progs.NewLabel();
    progs.Place(again);
    progs.Emit(Op::ADD_F, sum, count, sum);
    progs.Emit(Op::ADD_F, count, progs.Float(1), count);
    // The test stands at the bottom, as in Lua's repeat, which makes a turn two additions, a
    // comparison and a jump.
    progs.If(progs.Compute(Op::LT, count, progs.Float(TURNS)), again);
    progs.Return(sum);
    progs.End();

    support::BootFoundation();
    support::WriteGameFile("loop.dat", progs.Build());
    PR_LoadProgs("loop.dat");
    return ED_FindFunction("loop");
}

// Runs as many calls in a separate Lua process. A missing interpreter usually does not make popen
// fail, since the shell itself still starts; it shows as output without a number, and the result
// is then empty.
std::optional<double> LuaSeconds(int64_t calls)
{
    support::WriteGameFile("loop.lua", LUA_LOOP);
    const std::string command =
        "lua5.4 '" + support::GamePath("loop.lua") + "' " + std::to_string(calls) + " " + std::to_string(TURNS);
    std::FILE* lua = popen(command.c_str(), "r");
    if (!lua)
        return {};
    double seconds = 0;
    const bool answered = std::fscanf(lua, "%lf", &seconds) == 1;
    pclose(lua);
    return answered ? std::optional(seconds) : std::nullopt;
}

void ExecutorFloatLoop(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles on an
    // iteration count, and the progs need loading only once.
    static const FunctionValue loop = LoadLoop();
    const std::clock_t start = std::clock();
    for (auto _ : state)
        PR_ExecuteProgram(loop);
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;

    // For example, 100 iterations are 2,000,000 turns, and 0.02 seconds for them gives 10 ns per
    // turn.
    const double turns = double(state.iterations()) * TURNS;
    state.counters["ns_per_turn"] = seconds * 1e9 / turns;
    if (const std::optional lua = LuaSeconds(state.iterations())) {
        state.counters["lua_ns_per_turn"] = *lua * 1e9 / turns;
        state.counters["times_lua"] = seconds / *lua;
    } else {
        state.SetLabel("lua5.4 is not installed");
    }
}
BENCHMARK(ExecutorFloatLoop)->Unit(benchmark::kMicrosecond);

} // namespace
