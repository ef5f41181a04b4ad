// Doors and lifts, which travel out when a player comes and return by themselves, and rotors, which turn for ever.
#include "samplegame/logic/rules.h"

namespace script {
namespace {

constexpr int SPEED = 160;
constexpr int PAUSE_SECONDS = 3;
constexpr double NEVER = 1e9;

// A mover's clock stands still while it is blocked.
void MoverThinksIn(const Value& mover, const Value& seconds, const char* function)
{
    mover["think_func"] = Callback(function);
    mover["next_think"] = mover["local_time"] + seconds;
}

void BecomeMover()
{
    self["solid"] = SOLID_BSP;
    self["move_type"] = MOVETYPE_PUSH;
    Do("set_model", {self, self["model"]});
}

void SetOff(const Value& mover, const Value& goal)
{
    // The added moment keeps the think ahead of the clock when there is no way to go.
    const Value way = Let(goal - mover["origin"]), seconds = Let(Call("vector_length", {way}) / SPEED + 0.01);
    mover["heading"] = goal;
    mover["velocity"] = way * (1 / seconds);
    MoverThinksIn(mover, seconds, "mover_arrive");
    PlaySound(mover, BODY_CHANNEL, "mover/start.wav");
}

void Arrive()
{
    self["velocity"] = ZERO;
    Do("set_origin", {self, self["heading"]});
    PlaySound(self, BODY_CHANNEL, "mover/stop.wav");
    If(self["heading"] != ZERO, [] { MoverThinksIn(self, PAUSE_SECONDS, "mover_return"); });
}

void Reverse()
{
    Do("mover_set_off", {self, self["travel"] - self["heading"]});
}

void Summon()
{
    const Value mover = self["owner"];
    ReturnIf(!IsLivePlayer(other) || mover["velocity"] != ZERO);
    If(!mover["origin"], [&] { Do("mover_set_off", {mover, mover["travel"]}); });

    // A lift waits for its rider to step off.
    If(mover["origin"] == mover["travel"] && mover["classname"] == "lift",
       [&] { MoverThinksIn(mover, 1, "mover_return"); });
}

// The zone in which a player summons the mover is the mover's own box, with its corners shifted.
void SpawnTraveller(const Value& lower_shift, const Value& upper_shift)
{
    BecomeMover();
    self["blocked_func"] = Callback("mover_reverse");

    const Value zone = Let(Call("spawn"));
    zone["classname"] = "mover_zone";
    zone["owner"] = self;
    zone["solid"] = SOLID_TRIGGER;
    zone["touch_func"] = Callback("mover_summon");
    Do("set_size", {zone, self["mins"] + lower_shift, self["maxs"] + upper_shift});
}

} // namespace

void DefineMovers()
{
    Function("mover_set_off", {Type::Entity, Type::Vector}, Type::Void,
             [](const auto& given) { SetOff(given[0], given[1]); });
    Function("mover_arrive", Arrive);
    Function("mover_return", [] { Do("mover_set_off", {self, ZERO}); });
    Function("mover_reverse", Reverse);
    Function("mover_summon", Summon);

    Function("door", [] { SpawnTraveller(Vector3{-64, -64, 0}, Vector3{64, 64, 0}); });
    Function("lift", [] { SpawnTraveller(Vector3{32, 32, 0}, self["travel"] + Vector3{-32, -32, 0}); });
    Function("rotor", [] {
        BecomeMover();
        self["next_think"] = NEVER; // a mover moves only up to its next think
    });
}

} // namespace script
