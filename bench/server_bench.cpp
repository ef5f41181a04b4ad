// One whole frame of a dedicated server, with running clients on UDP and entities that never come to rest.

#include "allocations.h"
#include "foundation/memory.h"
#include "foundation/system.h"
#include "os/clock.h"
#include "progs/progs.h"
#include "support/arena.h"
#include "support/remote_player.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <deque>

using namespace support;

namespace {

constexpr double TICK = 0.05;
constexpr int ROOMS_ACROSS = 4;
constexpr int ROOMS = ROOMS_ACROSS * ROOMS_ACROSS;
constexpr int PLAYERS_PER_ROOM = 4;
constexpr int MONSTER_SHARE = 5; // every fifth entity; the others bounce

// Lays the rooms on a 4 by 4 grid around the origin, 1024 units apart. Room 0 is centred at
// (-1536, -1536) and room 5, in column 1 of row 1, at (-512, -512).
Vector3 RoomCenter(int room)
{
    const int column = room % ROOMS_ACROSS, row = room / ROOMS_ACROSS;
    return {float(column) * 1024 - 1536, float(row) * 1024 - 1536, 0};
}

// Each room has a pillar for its players to hide behind.
gamedata::MapBuilder Rooms()
{
    gamedata::MapBuilder map;
    map.lighting.ambient = 0;
    for (int room = 0; room < ROOMS; room++) {
        // A room is 960 units wide on a grid of 1024, which leaves 64 units between neighbours, so
        // no room opens into another.
        map.Room(gamedata::Box{{-480, -480, 0}, {480, 480, 256}}.Moved(RoomCenter(room)));
        map.Solid(gamedata::Box{{-64, -64, 0}, {64, 64, 256}}.Moved(RoomCenter(room)));
    }
    return map;
}

// Adds two think functions to the arena's progs: leap throws an entity in a random direction once
// a second, and chase steps a monster toward its goal every tick. Both end by setting their next
// think, without which an entity would think once and then come to rest.
gamedata::ProgsAssembler RestlessProgs()
{
    using gamedata::Op;
    auto progs = ArenaProgs();
    const auto self = progs.Global("self");
    const auto think_in = [&](float seconds) {
        progs.Store(self, progs.Field("next_think"),
                    progs.Compute(Op::ADD_F, progs.Global("time"), progs.Float(seconds)));
    };

    progs.Begin("leap");
    const auto yaw = progs.Compute(Op::MUL_FV, progs.Call("random"), progs.Vector({0, 360, 0}));
    progs.Call("angle_vectors", {progs.Compute(Op::ADD_V, yaw, progs.Vector({-50, 0, 0}))});
    progs.Store(self, progs.Field("velocity"),
                progs.Compute(Op::MUL_VF, progs.Global("vec_forward"), progs.Float(400)));
    // This clears every flag, so leap is not for monsters, which need the FL_MONSTER that Populate
    // gives them.
    progs.Store(self, progs.Field("flags"), progs.Float(0));
    think_in(1);
    progs.End();

    progs.Begin("chase");
    progs.Call("move_to_goal", {progs.Float(10)});
    think_in(TICK);
    progs.End();
    return progs;
}

// Deals the entities out to the rooms in turn. Number 500 goes to room 4 at place 31, which is row
// 1, column 15, and so stands at (420, 140) from the centre. Even rows lie on the negative side
// and odd rows on the positive, from 140 out to 380 units, within the walls at 480. More than 2048
// entities would need a ninth row, at 460.
void Populate(int entities)
{
    for (int number = 0; number < entities; number++) {
        const int place = number / ROOMS; // on a grid of 16 by 8, in rows that leave the pillar out
        const int row = place / 16;
        const Vector3 spot = {float(place % 16) * 56 - 420,
                              float(140 + (row - row % 2) * 40) * (row % 2 ? 1.0f : -1.0f), STANDING};
        const Vector3 origin = RoomCenter(number % ROOMS) + spot;

        // A monster's goal is the entity dealt 16 turns earlier, which is in the same room. The
        // first 17 numbers are therefore left out, and number 20 is the first monster, with number
        // 4 as its goal.
        const bool is_monster = number > ROOMS && number % MONSTER_SHARE == 0;
        Edict& edict = is_monster ? Spawn({.origin = origin, .move_type = MOVETYPE_STEP, .flags = FL_MONSTER})
                                  : Spawn({.origin = origin, .box = {}, .move_type = MOVETYPE_BOUNCE});
        edict.fields.think_func = ED_FindFunction(is_monster ? "chase" : "leap");
        // Spreads the first thinks over 20 ticks, one second, so that the leaps do not all fall in
        // the same frame.
        edict.fields.next_think = float(sv.time + TICK * (number % 20));
        if (is_monster) {
            edict.fields.goal_entity = PR_EntityValue(EDICT_NUM(NUM_FOR_EDICT(edict) - ROOMS));
            edict.fields.yaw_speed = 45;
        }
    }
}

// Fills the rooms in order, four players each at x -300, -100, 100 and 300, clear of the pillar.
// Sixteen players take up the first four rooms.
void Join(std::deque<RemotePlayer>& players, int count)
{
    for (int number = 0; number < count; number++) {
        const float x = float(number % PLAYERS_PER_ROOM) * 200 - 300;
        players.emplace_back().Join(RoomCenter(number / PLAYERS_PER_ROOM) + Vector3{x, 0, STANDING});
    }
}

void RunInCircles(std::deque<RemotePlayer>& players)
{
    for (RemotePlayer& player : players) {
        player.Receive();
        player.Send({.forward = 320, .yaw = WrapAngle(float(sv.time) * 60)});
    }
}

void ServerFrame(benchmark::State& state)
{
    // The arena is built for the first set of arguments only; later sets restart the level before
    // they add their own players and entities.
    if (!sv.active)
        StartArena(Rooms(), RestlessProgs(), MAX_SCOREBOARD);
    sys_hooks.print = [](const char*) {};
    Run("restart");
    std::deque<RemotePlayer> players;
    Join(players, int(state.range(0)));
    Populate(int(state.range(1)));

    // Apart, so that memory given back to one cannot hide what was taken from another.
    const auto allocations = [] { return std::array<int64_t, 3>{HeapAllocations(), Hunk_LowMark(), Z_UsedBytes()}; };
    int64_t allocated = 0;
    double seconds = 0;
    for (auto _ : state) {
        // The clients' own work stays outside the clock and the allocation count, which cover the
        // server's frame alone.
        RunInCircles(players);
        const auto allocations_before = allocations();
        const int64_t start = os::Counter();
        RunFrames(1, TICK);
        const double elapsed = double(os::Counter() - start) / os::COUNTER_FREQUENCY;
        const auto allocations_after = allocations();
        for (size_t kind = 0; kind < allocations_after.size(); kind++)
            allocated += std::abs(allocations_after[kind] - allocations_before[kind]);
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    // The library divides this by the iterations. If 1000 frames take 5 seconds, 10000 becomes 10
    // percent, or 5 ms of a 50 ms tick.
    state.counters["percent_of_tick"] = {100 * seconds / TICK, benchmark::Counter::kAvgIterations};
    state.counters["allocations"] = double(allocated);

    for (RemotePlayer& player : players)
        player.Send(gamedata::Bytes{clc_disconnect});
    // Gives the server a frame to read the disconnects before the players are destroyed.
    RunFrames(1);
}

// Fewer frames than make a minute, after which the server reopens its listening socket.
BENCHMARK(ServerFrame)
    ->ArgNames({"clients", "entities"})
    ->ArgsProduct({{1, 4, 8, 16}, {500}})
    ->ArgsProduct({{16}, {100, 1000, 2000}})
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
