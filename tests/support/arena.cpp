/*
 * Assembles a small game program and a map, starts them on a dedicated server, and gives tests
 * direct access to the entities. A test may extend the results of Hall and ArenaProgs before it
 * passes them to StartArena, which builds both into files and loads them. Spawn, Place and Brush
 * work on the running server, so they come after that.
 */
#include "support/arena.h"

#include "progs/progs.h"
#include "server/server.h"
#include "server/world.h"

namespace support {
namespace {

using gamedata::Op;
using gamedata::ProgsAssembler;

constexpr const char* MODEL = "progs/player.mdl";

// Emits an assignment to a field of self into the function being assembled; nothing is stored
// until the server runs that function.
void SetOwn(ProgsAssembler& progs, const char* field, gamedata::Operand value)
{
    progs.Store(progs.Global("self"), progs.Field(field), value);
}

void DefinePlayer(ProgsAssembler& progs)
{
    const auto self = progs.Global("self");
    progs.Begin("client_spawn_func");
    SetOwn(progs, "health", progs.Float(100));
    SetOwn(progs, "solid", progs.Float(SOLID_SLIDEBOX));
    SetOwn(progs, "move_type", progs.Float(MOVETYPE_WALK));
    SetOwn(progs, "view_offset", progs.Vector({0, 0, 22}));
    progs.Call("set_model", {self, progs.String(MODEL)});
    // The size is set after the model, so that PLAYER_BOX has the last word on the bounds.
    progs.Call("set_size", {self, progs.Vector(PLAYER_BOX.mins), progs.Vector(PLAYER_BOX.maxs)});
    progs.Call("set_origin", {self, progs.Vector({0, 0, STANDING})});
    progs.End();
}

} // namespace

gamedata::MapBuilder Hall()
{
    gamedata::MapBuilder map;
    map.lighting.ambient = 0;
    map.Room({{-1024, -1024, 0}, {1024, 1024, 512}});
    return map;
}

ProgsAssembler ArenaProgs()
{
    ProgsAssembler progs;
    const auto self = progs.Global("self");

    progs.Begin("worldspawn");
    // Spawn looks this model up by name, so it has to be precached while the map loads.
    progs.Call("precache_model", {progs.String(MODEL)});
    for (const char* sound : {"misc/h2ohit1.wav", "demon/dland2.wav"})
        progs.Call("precache_sound", {progs.String(sound)});
    progs.End();

    progs.Begin("brush");
    SetOwn(progs, "solid", progs.Float(SOLID_BSP));
    SetOwn(progs, "move_type", progs.Float(MOVETYPE_PUSH));
    progs.Call("set_model", {self, progs.Load(self, progs.Field("model"))});
    progs.End();

    progs.Begin("note");
    // The count starts from whatever frags holds, and the other two fields are overwritten, so
    // they describe the latest call only.
    SetOwn(progs, "frags", progs.Compute(Op::ADD_F, progs.Load(self, progs.Field("frags")), progs.Float(1)));
    SetOwn(progs, "aim_entity", progs.Global("other"));
    SetOwn(progs, "teleport_time", progs.Global("time"));
    progs.End();

    DefinePlayer(progs);
    return progs;
}

void StartArena(const gamedata::MapBuilder& map, const ProgsAssembler& progs, int players, const Arguments& arguments)
{
    WriteGameFile("maps/arena.bsp", map.Build());
    WriteGameFile("arena.dat", progs.Build());
    BootDedicatedServer(players, arguments);
    // The program's name must be set before the map command loads it. If the map fails to start,
    // the console text becomes the exception's message and shows the reason.
    const std::string output = Run("sv_progs arena.dat; map arena");
    if (!sv.active)
        throw std::runtime_error(output);
}

// Fills in by hand what game code would set through built-in functions, so size has to agree with
// mins and maxs. Linking comes last, once the bounds and solidity are known.
Edict& Spawn(const Thing& thing)
{
    Edict& edict = ED_Alloc();
    EntityFields& fields = edict.fields;
    fields.model = PR_StringValue(MODEL);
    fields.model_index = float(SV_ModelIndex(MODEL));
    fields.mins = thing.box.mins;
    fields.maxs = thing.box.maxs;
    fields.size = thing.box.Size();
    fields.solid = float(thing.solid);
    fields.move_type = float(thing.move_type);
    fields.flags = float(thing.flags);
    fields.velocity = thing.velocity;
    Place(edict, thing.origin);
    return edict;
}

void Place(Edict& edict, const Vector3& origin)
{
    edict.fields.origin = origin;
    SV_LinkEdict(edict, false);
}

// Only affects maps not yet built, so call it before StartArena.
void AddBrush(gamedata::MapBuilder& map, const gamedata::Box& box)
{
    map.AddEntity({{"classname", "brush"}, {"model", map.AddSubmodel(box)}});
}

// Entity 0 is the world and the players' slots follow, so with 4 players brush 1 is entity 5.
// Other entities placed ahead of the brushes in the map would shift this.
Edict& Brush(int number)
{
    return EDICT_NUM(svs.maxclients + number);
}

} // namespace support
