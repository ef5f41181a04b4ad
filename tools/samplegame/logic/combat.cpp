// Damage, and the two weapons that deal it.
#include "samplegame/logic/rules.h"
#include "samplegame/palette.h"

namespace script {
namespace {

constexpr double ARMOR_SHARE = 0.5;
constexpr int KNOCKBACK = 6; // units a second for each point of damage

constexpr int ROCKET_SPEED = 900;
constexpr int BLAST_DAMAGE = 110, BLAST_RADIUS = 150;
constexpr int ARC_DAMAGE = 12, ARC_RANGE = 640;
constexpr Vector3 MUZZLE = {0, 0, 16};

// `ammo` names the field on the player that counts the rounds, and `fire` names a function that
// DefineWeapons must register.
struct Weapon {
    int item, ammo_item;
    const char* ammo;
    const char* model;
    const char* sound;
    const char* fire;
    double reload_seconds;
};

constexpr Weapon WEAPONS[] = {
    {IT_ROCKET_LAUNCHER, IT_ROCKETS, "ammo_rockets", "progs/held_launcher.mdl", "weapons/launch.wav", "fire_rocket",
     0.8},
    {IT_LIGHTNING, IT_CELLS, "ammo_cells", "progs/held_arc_gun.mdl", "weapons/arc.wav", "fire_arc", 0.1},
};

constexpr int IMPULSE_NEXT_WEAPON = 10; // 1 and 2 choose a weapon outright

const Value forward = Global("vec_forward"), trace_end = Global("trace_end");

void Hurt(const Value& victim, const Value& inflictor, const Value& attacker, const Value& damage)
{
    ReturnIf(!victim["take_damage"] || (victim["flags"] & FL_GODMODE));

    // Armour takes half, rounded down, but no more than is left of it; health takes the rest,
    // rounded up. A hit of 25 costs 12 armour and 13 health, or 5 and 20 when only 5 armour is
    // left.
    const Value absorbed = Let(Call("floor", {damage * ARMOR_SHARE}));
    If(absorbed > victim["armor_value"], [&] { absorbed = victim["armor_value"]; });
    const Value taken = Let(Call("ceil", {damage - absorbed}));
    victim["armor_value"] -= absorbed;
    victim["health"] -= taken;

    If(victim["classname"] == "player", [&] {
        victim["damage_saved"] += absorbed;
        victim["damage_taken"] += taken;
        victim["damage_inflictor"] = inflictor;
        // Uses the full damage, before armour: 25 points push at 150 units a second, away from the
        // inflictor.
        victim["velocity"] += Call("normalize", {victim["origin"] - inflictor["origin"]}) * (damage * KNOCKBACK);
        PlaySound(victim, BODY_CHANNEL, "player/pain.wav");
    });
    If(attacker["classname"] == "player", [&] { victim["enemy"] = attacker; });
    // Comes last, so the death function sees the new health, the enemy and the damage totals.
    If(victim["health"] < 1, [&] { Do("die", {victim, attacker}); });
}

void Die(const Value& victim, const Value& killer)
{
    // The death function works on `self`, so both globals are switched and then put back. Explode
    // depends on this: its loop goes on using `self` as the rocket after a kill.
    const Value old_self = Let(self), old_other = Let(other);
    self = victim;
    other = killer;
    // While this is 0, Hurt returns at once, so another hit cannot kill the same victim twice.
    self["take_damage"] = 0;
    self["solid"] = SOLID_NOT;
    DoCallback(self["death_func"]);
    self = old_self;
    other = old_other;
}

void FireRocket()
{
    const Value rocket = Let(Call("spawn"));
    rocket["classname"] = "rocket";
    rocket["owner"] = self;
    rocket["move_type"] = MOVETYPE_FLYMISSILE;
    rocket["solid"] = SOLID_BBOX;
    rocket["velocity"] = Call("auto_aim", {self, ROCKET_SPEED}) * ROCKET_SPEED;
    rocket["angles"] = Call("vector_to_angles", {rocket["velocity"]});
    rocket["touch_func"] = Callback("rocket_touch");
    // A rocket that touches nothing for 5 seconds goes off in the air.
    ThinkIn(rocket, 5, "rocket_touch");
    Do("set_model", {rocket, "progs/rocket.mdl"});
    Do("set_size", {rocket, ZERO, ZERO});
    Do("set_origin", {rocket, self["origin"] + MUZZLE});
}

void Explode()
{
    // Back off the wall, which would otherwise shield everything.
    self["solid"] = SOLID_NOT;
    // Needs the flight velocity, which is therefore cleared only further down.
    Do("set_origin", {self, self["origin"] - Call("normalize", {self["velocity"]}) * 8});

    const Value victim = Let(Call("find_radius", {self["origin"], BLAST_RADIUS}));
    While(victim, [&] {
        // Falls evenly from 110 at the centre to 0 at 150 units: at 75 it is 55, or 27.5 for the
        // owner. Farther out it is negative, which the test below drops.
        const Value damage =
            Let((1 - Call("vector_length", {victim["origin"] - self["origin"]}) / BLAST_RADIUS) * BLAST_DAMAGE);
        If(victim == self["owner"], [&] { damage = damage / 2; });
        Do("trace_line", {self["origin"], victim["origin"], HIT_WALLS, self});
        If(Global("trace_fraction") == 1 && damage > 0, [&] { Do("hurt", {victim, self, self["owner"], damage}); });
        // Read after the hit, so a death function must leave the victim's `chain` as it was.
        victim = victim["chain"];
    });

    // The rocket lives on as its own fireball.
    ShowEffect(TE_BLAST, self["origin"]);
    self["move_type"] = MOVETYPE_NONE;
    self["velocity"] = ZERO;
    Do("set_model", {self, "progs/blast.spr"});
    ThinkIn(self, 0.1, "blast_think");
}

void BurnOut()
{
    self["frame"] += 1;
    If(
        self["frame"] < BLAST_FRAMES, [] { ThinkIn(self, 0.1, "blast_think"); }, [] { Do("remove", {self}); });
}

void FireArc()
{
    const Value start = Let(self["origin"] + MUZZLE);
    Do("trace_line", {start, start + forward * ARC_RANGE, HIT_ANYTHING, self});
    // These writes form one message, so their order matters: the kind of effect, the entity, the
    // start and the end.
    Do("write_byte", {TO_ALL_UNRELIABLY, svc_temp_entity});
    Do("write_byte", {TO_ALL_UNRELIABLY, TE_BOLT2});
    Do("write_entity", {TO_ALL_UNRELIABLY, self});
    WritePosition(start);
    WritePosition(trace_end);
    Do("particle", {trace_end - forward * 4, ZERO, Shade(Ramp::Spark, 0), 12});
    Do("hurt", {Global("trace_entity"), self, self, ARC_DAMAGE});
}

void ChooseWeapon()
{
    // `wanted` is a variable of its own, but `impulse` stands for the field itself, so setting it
    // to 0 at the end uses the command up.
    const Value wanted = Let(0), impulse = self["impulse"];
    // A later match replaces an earlier one. With two weapons, impulse 10 therefore picks the
    // other one; with more it would not step through them in turn.
    for (int i = 0; i < std::ssize(WEAPONS); ++i)
        If(impulse == i + 1 || (impulse == IMPULSE_NEXT_WEAPON && self["weapon"] != WEAPONS[i].item),
           [&] { wanted = WEAPONS[i].item; });
    // Changes nothing when no weapon matched, as `wanted` is then 0, or when the player does not
    // own it.
    If(self["items"] & wanted, [&] { self["weapon"] = wanted; });
    impulse = 0;
}

void Wield(const Weapon& weapon)
{
    If(self["attack_button"] && now > self["ready_time"] && self[weapon.ammo] > 0, [&] {
        self[weapon.ammo] -= 1;
        self["ready_time"] = now + weapon.reload_seconds;
        self["weapon_frame"] = WEAPON_RECOILS;
        self["effects"] = self["effects"] | EF_MUZZLEFLASH;
        ThinkIn(self, 0.15, "weapon_settle");
        PlaySound(self, WEAPON_CHANNEL, weapon.sound);
        // Sets the `forward` that FireArc reads, so it must come before the fire function.
        Do("angle_vectors", {self["view_angle"]});
        Do(weapon.fire);
    });

    // The status bar picks its icons by these bits.
    const int shown = IT_ROCKETS | IT_CELLS | IT_ARMOR1;
    // Subtracting the bits that are set clears all three. Then the current weapon's ammunition bit
    // goes back in, and the armour bit if any armour is left, as the comparison counts as 1 or 0.
    self["items"] =
        (self["items"] - (self["items"] & shown)) | weapon.ammo_item | (self["armor_value"] > 0) * IT_ARMOR1;
    self["weapon_model"] = weapon.model;
    self["current_ammo"] = self[weapon.ammo];
}

} // namespace

void DefineCombat()
{
    constexpr Type ENTITY = Type::Entity;
    Function("hurt", {ENTITY, ENTITY, ENTITY, Type::Float}, Type::Void,
             [](const auto& given) { Hurt(given[0], given[1], given[2], given[3]); });
    Function("die", {ENTITY, ENTITY}, Type::Void, [](const auto& given) { Die(given[0], given[1]); });
}

void DefineWeapons()
{
    // Callback, ThinkIn and the weapon table refer to these functions by name, so a name must
    // change in both places.
    Function("fire_rocket", FireRocket);
    Function("rocket_touch", Explode);
    Function("blast_think", BurnOut);
    Function("fire_arc", FireArc);
    Function("weapon_settle", [] { self["weapon_frame"] = WEAPON_READY; });
    Function("use_weapons", [] {
        // Runs before the loop, so a newly chosen weapon is wielded in the same call.
        If(self["impulse"], ChooseWeapon);
        for (const Weapon& weapon : WEAPONS)
            If(self["weapon"] == weapon.item, [&] { Wield(weapon); });
    });
}

} // namespace script
