// A player's life: arriving, moving, dying and coming back.
#include "samplegame/logic/rules.h"

namespace script {
namespace {

constexpr int JUMP_SPEED = 270, SWIM_SPEED = 120;
constexpr int LAVA = -5, LAVA_DAMAGE = 10;
constexpr int ELBOW_ROOM = 56;
constexpr int MAX_START_TRIES = 32;

// What a player starts with, and carries from level to level.
struct Belonging {
    const char* parm;
    const char* field;
    int at_first;
};

constexpr Belonging BELONGINGS[] = {
    {"parm1", "health", 100},
    {"parm2", "armor_value", 0},
    {"parm3", "items", IT_ROCKET_LAUNCHER},
    {"parm4", "weapon", IT_ROCKET_LAUNCHER},
    {"parm5", "ammo_rockets", 25},
    {"parm6", "ammo_cells", 0},
};

const Value last_start = Global("last_start");

// The loop runs during assembly and emits one assignment per row; Spawn later copies the same
// globals into the player's fields.
void IssueNewKit()
{
    for (const Belonging& belonging : BELONGINGS)
        Global(belonging.parm) = belonging.at_first;
}

void PackKit()
{
    for (const Belonging& belonging : BELONGINGS)
        Global(belonging.parm) = self[belonging.field];
    // Has to follow the loop: for the dead, and in a deathmatch, the starting kit replaces what
    // was just packed.
    If(self["dead_flag"] || Global("deathmatch"), [] { Do("new_parms_func"); });
}

// Moves on to the next start that nobody stands on. A lone player always gets the first.
void ChooseStart()
{
    // The search goes on from last_start, so world leads to the first start in the map; otherwise
    // successive spawns move on through the starts.
    If(!Global("deathmatch") && !Global("coop"), [] { last_start = world; });

    // taken begins at 1 so that the loop runs at least once. The count of tries ends it when all
    // starts are occupied or the map has none.
    const Value tries = Let(0), taken = Let(1);
    While(taken && tries < MAX_START_TRIES, [&] {
        tries += 1;
        last_start = Call("find", {last_start, Value(Program().Field("classname")), "player_start"});
        // Past the last start, find yields world, which counts as taken; the next try then begins
        // again from the first.
        taken = !last_start;
        ForEach("player", [&](const Value& player) {
            const Value distance = Call("vector_length", {player["origin"] - last_start["origin"]});
            // Spawn has already made self a solid player, so without the first test its own old
            // position could block a start.
            If(player != self && player["solid"] && distance < ELBOW_ROOM, [&] { taken = 1; });
        });
    });
}

void Spawn()
{
    for (const Belonging& belonging : BELONGINGS)
        self[belonging.field] = Global(belonging.parm);
    self["classname"] = "player";
    self["max_health"] = 100;
    self["move_type"] = MOVETYPE_WALK;
    self["solid"] = SOLID_SLIDEBOX;
    self["take_damage"] = DAMAGE_AND_AIM;
    self["death_func"] = Callback("player_death");
    self["dead_flag"] = 0;
    self["view_offset"] = Vector3{0, 0, DEFAULT_VIEWHEIGHT};
    self["ready_time"] = now + 0.5; // the press that brought the player here is no shot
    Do("set_model", {self, "progs/player.mdl"});
    Do("set_size", {self, BODY_MINS, BODY_MAXS});
    Do("choose_start");
    Do("put_at", {self, last_start["origin"], last_start["angles"]});
}

void PutAt(const Value& player, const Value& origin, const Value& angles)
{
    player["angles"] = angles;
    player["fix_angle"] = 1;
    // A caller that wants the player moving must set the velocity after this call, as Teleport
    // does.
    player["velocity"] = ZERO;
    player["old_origin"] = origin;
    Do("set_origin", {player, origin});
}

void Die()
{
    const auto by_rival = [] {
        other["frags"] += 1;
        Do("broadcast_print", {self["net_name"], " was beaten by ", other["net_name"], "\n"});
    };
    const auto by_mishap = [] {
        self["frags"] -= 1;
        Do("broadcast_print", {self["net_name"], " died\n"});
    };
    // Killing oneself and dying by the world, as in lava, both cost a frag; only a different
    // player as the killer gains one.
    If(other != self && other["classname"] == "player", by_rival, by_mishap);

    If(self["health"] > 0, [] { self["health"] = 0; });
    self["dead_flag"] = 1;
    self["move_type"] = MOVETYPE_TOSS;
    self["frame"] = PLAYER_LIES;
    self["angles_x"] = 0;
    self["weapon_model"] = "";
    self["view_offset"] = Vector3{0, 0, -8};
    self["ready_time"] = now + 1;
    PlaySound(self, BODY_CHANNEL, "player/death.wav");
}

void Leave()
{
    Do("broadcast_print", {self["net_name"], " left the game\n"});
    // With the classname gone, ForEach and IsLivePlayer no longer take this entity for a player.
    self["classname"] = "";
    self["take_damage"] = 0;
    self["solid"] = SOLID_NOT;
    Do("set_model", {self, ""});
}

// Holding the button keeps a player swimming upward from water level 2 on, but a jump from the
// ground needs the button released first, which BeforeMoving records in jump_held.
void Jump()
{
    If(self["water_level"] > 1, [] { self["velocity_z"] = SWIM_SPEED; });
    If(!self["jump_held"] && (self["flags"] & FL_ONGROUND) && self["water_level"] < 2, [] {
        // Subtraction clears the flag correctly only because the condition has found it set.
        self["flags"] -= FL_ONGROUND;
        self["velocity_z"] += JUMP_SPEED;
        self["jump_held"] = 1;
        PlaySound(self, BODY_CHANNEL, "player/jump.wav");
    });
}

void BeforeMoving()
{
    const Value goes_on = (self["attack_button"] || self["jump_button"]) && now > self["ready_time"];
    // During the intermission the function ends here whether or not a button is pressed, so nobody
    // respawns or jumps.
    If(Global("next_map") != "", [&] {
        If(goes_on, [] { Do("change_level", {Global("next_map")}); });
        Program().Return();
    });
    // The first call fills the globals that the second reads, hence the order.
    If(self["dead_flag"] && goes_on, [] {
        Do("new_parms_func");
        Do("client_spawn_func");
    });
    ReturnIf(!IsLivePlayer(self));
    If(self["jump_button"], Jump, [] { self["jump_held"] = 0; });
}

void AfterMoving()
{
    ReturnIf(!IsLivePlayer(self));
    self["frame"] = PLAYER_STANDS;
    If(Call("vector_length", {self["velocity"]}) > 40, [] { self["frame"] = PLAYER_RUNS; });
    Do("use_weapons");

    If(self["water_type"] == LAVA && now > self["burn_time"], [] {
        // Lava deals its 10 points at most once in 0.3 seconds, however many frames pass in
        // between.
        self["burn_time"] = now + 0.3;
        Do("hurt", {self, self, world, LAVA_DAMAGE});
    });
}

// For map makers and tests: with `developer` set, "kcexec warp" moves the player to the position in scratch1 to
// scratch3, facing the yaw in scratch4. The engine refuses it in a deathmatch, like any cheat.
void Warp()
{
    const auto along = [](const Vector3& axis, const char* variable) { return Value(axis) * Call("cvar", {variable}); };
    // Adding up one scaled axis per number builds a vector: 100, 200 and 24 give (100, 200, 24).
    const Value origin = along({1, 0, 0}, "scratch1") + along({0, 1, 0}, "scratch2") + along({0, 0, 1}, "scratch3");
    Do("put_at", {self, origin, along({0, 1, 0}, "scratch4")});
}

} // namespace

void DefinePlayer()
{
    // Added ahead of the functions, whose assembly looks it up by name.
    Program().AddGlobal("last_start", Type::Entity);

    Function("new_parms_func", IssueNewKit);
    Function("change_parms_func", PackKit);
    Function("client_spawn_func", Spawn);
    Function("client_disconnect_func", Leave);
    Function("client_kill_func", [] { If(IsLivePlayer(self), [] { Do("die", {self, self}); }); });
    Function("player_prethink_func", BeforeMoving);
    Function("player_postthink_func", AfterMoving);
    Function("player_death", Die);
    Function("choose_start", ChooseStart);
    Function("put_at", {Type::Entity, Type::Vector, Type::Vector}, Type::Void,
             [](const auto& given) { PutAt(given[0], given[1], given[2]); });
    Function("warp", Warp);
}

} // namespace script
