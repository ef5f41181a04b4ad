// Things that stay where the map puts them: torches, pickups and the zones that a player sets off.
#include "samplegame/logic/rules.h"

namespace script {
namespace {

constexpr int RESTOCK_SECONDS = 20;
constexpr int TELEPORT_EXIT_SPEED = 200;

struct Pickup {
    const char* classname; // also names its model
    const char* title;
    const char* field;
    int amount, limit;
    int weapon = 0;
};

constexpr Pickup PICKUPS[] = {
    {"medkit", "a healing draught", "health", 35, 100},
    {"armor", "the jade cuirass", "armor_value", 100, 100},
    {"rockets", "some rockets", "ammo_rockets", 10, 50},
    {"arc_gun", "the arc gun", "ammo_cells", 60, 120, IT_LIGHTNING},
};

void Take(const Pickup& pickup)
{
    // A recipe, not a snapshot: each use loads the player's field anew, and assigning to it stores
    // into that field.
    const Value stock = other[pickup.field];
    // Not below the limit stands for at least. A player with 100 health leaves the medkit lying;
    // for the arc gun only the cells count, so 120 of them leave it too.
    ReturnIf(!IsLivePlayer(other) || !(stock < pickup.limit));
    stock += pickup.amount;
    // At 80 health a medkit makes 115, which is cut to 100.
    If(stock > pickup.limit, [&] { stock = pickup.limit; });
    // A plain if is decided during assembly, so only a row with a weapon gets these statements in
    // its touch function.
    if (pickup.weapon != 0) {
        other["items"] = other["items"] | pickup.weapon;
        other["weapon"] = pickup.weapon;
    }

    Do("client_print", {other, "You found ", pickup.title, "\n"});
    Do("client_command", {other, "bf\n"});
    PlaySound(other, ANY_CHANNEL, "misc/pickup.wav");
    self["solid"] = SOLID_NOT;
    self["model_index"] = 0;
    // The classname also names the spawn function, so after 20 seconds that runs again and
    // restores the trigger and the model taken away above.
    ThinkIn(self, RESTOCK_SECONDS, pickup.classname);
}

void DefinePickup(const Pickup& pickup)
{
    const std::string name = pickup.classname;
    Function(name + "_touch", [&] { Take(pickup); });
    Function(name, [&] {
        self["solid"] = SOLID_TRIGGER;
        self["flags"] = FL_ITEM;
        self["touch_func"] = Callback(name + "_touch");
        Do("set_model", {self, ("progs/" + name + ".mdl").c_str()});
    });
}

// The map gives a zone its box in "mins" and "maxs".
void DefineZone(
    const std::string& classname, const Body& entered, const Body& spawned = [] {})
{
    Function(classname + "_touch", [&] {
        ReturnIf(!IsLivePlayer(other));
        entered();
    });
    Function(classname, [&] {
        self["solid"] = SOLID_TRIGGER;
        self["touch_func"] = Callback(classname + "_touch");
        Do("set_size", {self, self["mins"], self["maxs"]});
        spawned();
    });
}

void FindSecret()
{
    // Without this, a further touch would count the secret again.
    self["solid"] = SOLID_NOT;
    Global("secrets_found") += 1;
    Do("write_byte", {TO_ALL, svc_foundsecret});
    Do("center_print", {other, "A hidden place!"});
    PlaySound(other, ANY_CHANNEL, "misc/secret.wav");
}

void Teleport()
{
    // Let runs the search once; as a bare recipe, every mention of goal below would search again.
    const Value goal = Let(Call("find", {world, Value(Program().Field("target_name")), self["target"]}));

    // Whoever stands there would hold the newcomer fast.
    ForEach("player", [&](const Value& player) {
        // Bodies are 32 units wide, so two of them at the same height can still overlap at about
        // 45 units, corner to corner; 48 covers that.
        If(IsLivePlayer(player) && Call("vector_length", {player["origin"] - goal["origin"]}) < 48, [&] {
            Do("die", {player, other});
        });
    });

    Do("put_at", {other, goal["origin"], goal["angles"]});
    Do("angle_vectors", {goal["angles"]});
    // put_at stops the player, so the exit speed has to come after it, and after angle_vectors,
    // which fills vec_forward.
    other["velocity"] = Global("vec_forward") * TELEPORT_EXIT_SPEED;
    other["teleport_time"] = now + 0.5;
    ShowEffect(TE_TELEBURST, goal["origin"] + Global("vec_forward") * 32);
    PlaySound(other, ANY_CHANNEL, "misc/teleport.wav");
}

void SpawnTorch()
{
    const double volume = 0.5, attenuation = 3;
    Do("ambient_sound", {self["origin"], "ambience/torch.wav", volume, attenuation});
    Do("set_model", {self, "progs/flame.mdl"});
    Do("make_static", {self});
}

} // namespace

void DefineFixtures()
{
    for (const Pickup& pickup : PICKUPS)
        DefinePickup(pickup);
    DefineZone("secret", FindSecret, [] { Global("secrets_total") += 1; });
    DefineZone("teleporter", Teleport);
    DefineZone("exit", [] { Do("end_level", {self["target"]}); });
    Function("torch", SpawnTorch);
}

} // namespace script
