// The monster: it stands until it sees a player or is hit, then walks up and strikes.
#include "samplegame/logic/rules.h"

namespace script {
namespace {

constexpr double FRAME_SECONDS = 0.1;
constexpr int HEALTH = 120;
constexpr int SIGHT = 640, REACH = 64;
constexpr int STEP = 11;
constexpr int STRIKE_DAMAGE = 15;
// Chase sets the frame to WARDEN_STRIKES and Strike adds one before testing, so the blow lands on
// the third strike think, about 0.3 seconds after the swing begins.
constexpr int BLOW_FRAME = WARDEN_STRIKES + 3;

const Value enemy = self["enemy"], frame = self["frame"];

Value DistanceTo(const Value& entity)
{
    return Call("vector_length", {entity["origin"] - self["origin"]});
}

void Watch()
{
    frame = WARDEN_STANDS;
    // Later ThinkIn calls replace this default, so it has to come first. Chase and Strike are
    // built the same way.
    ThinkIn(self, FRAME_SECONDS, "warden_watch");

    const Value seen = Let(Call("check_client"));
    // The flag and distance tests come first, so the line is traced only for a player who could be
    // noticed. A fraction of 1 means that no wall stopped it.
    If(IsLivePlayer(seen) && !(seen["flags"] & FL_NOTARGET) && DistanceTo(seen) < SIGHT, [&] {
        Do("trace_line", {self["origin"] + self["view_offset"], seen["origin"], HIT_WALLS, self});
        If(Global("trace_fraction") == 1, [&] { enemy = seen; });
    });
    // Tests the stored enemy rather than the player just seen, so an enemy set by other code wakes
    // the warden too.
    If(IsLivePlayer(enemy), [] {
        PlaySound(self, BODY_CHANNEL, "warden/wake.wav");
        ThinkIn(self, FRAME_SECONDS, "warden_chase");
    });
}

void Chase()
{
    ThinkIn(self, FRAME_SECONDS, "warden_chase");
    frame += 1;
    If(frame > WARDEN_WALKS + WARDEN_CYCLE - 1, [] { frame = WARDEN_WALKS; });
    self["goal_entity"] = enemy;
    Do("move_to_goal", {STEP});

    If(DistanceTo(enemy) < REACH, [] {
        frame = WARDEN_STRIKES;
        ThinkIn(self, FRAME_SECONDS, "warden_strike");
    });
    // Comes after the reach test so that losing the enemy wins over starting a strike. Clearing
    // the enemy keeps Watch from waking again at once.
    If(!IsLivePlayer(enemy), [] {
        enemy = world;
        ThinkIn(self, FRAME_SECONDS, "warden_watch");
    });
}

void Strike()
{
    ThinkIn(self, FRAME_SECONDS, "warden_strike");
    frame += 1;
    self["ideal_yaw"] = Call("vector_to_yaw", {enemy["origin"] - self["origin"]});
    Do("change_yaw");

    // The blow reaches one step further than the distance that starts a strike, 75 units against
    // 64, so backing off slightly does not avoid it.
    If(frame == BLOW_FRAME && DistanceTo(enemy) < REACH + STEP, [] {
        PlaySound(self, WEAPON_CHANNEL, "warden/strike.wav");
        Do("hurt", {enemy, self, self, STRIKE_DAMAGE});
    });
    // Strike does not check that the enemy still lives. Returning to Chase after the last frame
    // does that.
    If(frame == WARDEN_STRIKES + WARDEN_CYCLE - 1, [] { ThinkIn(self, FRAME_SECONDS, "warden_chase"); });
}

void Die()
{
    Global("monsters_killed") += 1;
    Do("write_byte", {TO_ALL, svc_killedmonster});
    Do("client_print", {other, "The warden falls\n"});
    PlaySound(self, BODY_CHANNEL, "warden/fall.wav");
    frame = WARDEN_FALLS;
    ThinkIn(self, FRAME_SECONDS, "warden_fall");
}

void Fall()
{
    frame += 1;
    // No think is set once the last frame is reached, so the body stays in that pose.
    If(frame < WARDEN_FRAMES - 1, [] { ThinkIn(self, FRAME_SECONDS, "warden_fall"); });
}

void Spawn()
{
    Global("monsters_total") += 1;
    self["health"] = HEALTH;
    self["take_damage"] = DAMAGE_AND_AIM;
    self["death_func"] = Callback("warden_death");
    self["solid"] = SOLID_SLIDEBOX;
    self["move_type"] = MOVETYPE_STEP;
    self["flags"] = FL_MONSTER;
    self["view_offset"] = Vector3{0, 0, 26};
    self["ideal_yaw"] = self["angles_y"];
    self["yaw_speed"] = 30;
    Do("set_model", {self, "progs/warden.mdl"});
    Do("set_size", {self, BODY_MINS, BODY_MAXS});
    // Needs the origin and the size, so it follows set_size.
    Do("drop_to_floor");
    ThinkIn(self, FRAME_SECONDS, "warden_watch");
}

} // namespace

void DefineWarden()
{
    // These names must match the strings given to ThinkIn and Callback, and "warden" the classname
    // that Level::Warden places.
    Function("warden", Spawn);
    Function("warden_watch", Watch);
    Function("warden_chase", Chase);
    Function("warden_strike", Strike);
    Function("warden_death", Die);
    Function("warden_fall", Fall);
}

} // namespace script
