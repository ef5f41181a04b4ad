// The intermission, which an exit or a deathmatch's limits bring about.
#include "samplegame/logic/rules.h"

namespace script {
namespace {

constexpr int LEAST_INTERMISSION_SECONDS = 1;

// Empty until the level has ended.
const Value next_map = Global("next_map");

void EndLevel(const Value& map)
{
    // The first call wins. CheckLimits may call again for further players or exits, and those
    // calls end here.
    ReturnIf(next_map != "");
    next_map = map;
    ForEach("viewpoint", [](const Value& viewpoint) {
        ForEach("player", [&](const Value& player) {
            player["take_damage"] = 0;
            player["solid"] = SOLID_NOT;
            player["move_type"] = MOVETYPE_NONE;
            player["model_index"] = 0;
            player["view_offset"] = ZERO;
            player["ready_time"] = now + LEAST_INTERMISSION_SECONDS;
            Do("put_at", {player, viewpoint["origin"], viewpoint["angles"]});
        });
    });
    Do("write_byte", {TO_ALL, svc_intermission});
}

void CheckLimits()
{
    ReturnIf(!Global("deathmatch"));
    const Value minutes = Let(Call("cvar", {"timelimit"})), frags = Let(Call("cvar", {"fraglimit"}));
    ForEach("player", [&](const Value& player) {
        // A limit of zero is off. A timelimit of 10 ends the level once the clock passes 600
        // seconds; a fraglimit of 20 does so at 20 frags, since not below stands for at least.
        If((minutes > 0 && now > minutes * 60) || (frags > 0 && !(player["frags"] < frags)),
           [] { ForEach("exit", [](const Value& exit) { Do("end_level", {exit["target"]}); }); });
    });
}

} // namespace

void DefineLevelEnd()
{
    // The constant above holds just the name, which is looked up when a function that uses it is
    // assembled, so the global is added first.
    Program().AddGlobal("next_map", Type::String);

    Function("end_level", {Type::String}, Type::Void, [](const auto& given) { EndLevel(given[0]); });
    Function("frame_start_func", CheckLimits);
}

} // namespace script
