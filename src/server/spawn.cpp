/*
 * Brings up a level from a map's name. SV_SpawnServer runs the steps in a fixed order: notify
 * clients, settle the rules, clear the old level's memory, load the progs, allocate edicts, load
 * the map and spawn its entities. Two physics frames then run before the baselines go into the
 * signon buffer and active clients get the server info. The steps hand their results on through
 * the global sv, while svs and the client slots carry what must outlast a level, such as server
 * flags and spawn parameters.
 */
#include "server/spawn.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/host.h"
#include "host/local_player.h"
#include "host/variables.h"
#include "net/loopback.h"
#include "net/net.h"
#include "progs/edict_text.h"
#include "progs/progs.h"
#include "server/callbacks.h"
#include "server/connections.h"
#include "server/entity_kinds.h"
#include "server/physics.h"
#include "server/server.h"
#include "server/world.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

constexpr int WORLD_MODEL_INDEX = 1;
constexpr int HARDEST_SKILL = 3;
constexpr int RECONNECT_SECONDS = 5;
constexpr int SETTLE_FRAMES = 2;
constexpr double SETTLE_FRAMETIME = 0.1;

// PrecacheMap stores pointers to these rows, so SV_NameSubmodels must have filled them before a
// level is spawned. A row holds the star, up to three digits and the terminator.
char localmodels[MAX_MODELS][sizeof "*255"];

void SV_SendReconnect()
{
    uint8_t storage[128];
    Sizebuf message = SZ_Over(storage);
    SV_WriteText(message, svc_stufftext, "reconnect\n");
    NET_SendToAll(message, RECONNECT_SECONDS);

    if (!sys_dedicated)
        Cmd_ExecuteString("reconnect\n", src_command);
}

// After a failed level change the slots stay taken, waiting for a level. A local player who has left in the meantime
// needs that slot back.
void DropAbandonedLocalSlot()
{
    for (Client& client : SV_Clients()) {
        if (client.active && Loop_IsAbandoned(*client.netconnection)) {
            // Host_DropClient takes no client, so the global has to name the slot first.
            host_client = &client;
            Host_DropClient(true);
        }
    }
}

void SettleRules()
{
    // Coop wins when both modes are set, which keeps the two from being on together.
    if (coop.value)
        Cvar_SetValue(deathmatch, 0);
    // Rounds to the nearest whole skill and then limits it: 1.6 becomes 2.1 and then 2, while 7
    // ends up as 3. The result is written back so that the variable shows the skill in use.
    current_skill = std::clamp(FloatToInt(skill.value + 0.5), 0, HARDEST_SKILL);
    Cvar_SetValue(skill, float(current_skill));
}

// The size of an edict is known only once the progs are loaded.
void AllocateLevel()
{
    sv.max_edicts = MAX_EDICTS;
    sv.edicts = static_cast<Edict*>(Hunk_Alloc(int64_t(sv.max_edicts) * pr_edict_size, "edicts"));
    // Edict 0 is the world and the next ones belong to the client slots, taken or not. With 4
    // slots the count starts at 5, and slot 0 owns edict 1.
    sv.num_edicts = svs.maxclients + 1;
    for (Client& client : SV_Clients())
        client.edict = &EDICT_NUM(SV_SlotNumber(client) + 1);

    sv.datagram = SZ_Over(sv.datagram_buffer);
    sv.datagram.allowoverflow = true;
    sv.reliable_datagram = SZ_Over(sv.reliable_datagram_buffer);
    sv.signon = SZ_Over(sv.signon_buffer);

    sv.state = ServerPhase::loading;
    // Starting above zero means that a time field of 0 already lies in the past.
    sv.time = 1;
}

// Sets sv.name and sv.modelname even when it fails, so the caller's error message names the last
// map tried. sv.worldmodel changes on success alone.
bool LoadMap(const char* name)
{
    COM_CopyString(sv.name, name);
    COM_FormatString(sv.modelname, "maps/%s.bsp", name);
    Model* map = Mod_ForName(sv.modelname, false);
    if (!map || map->type != MOD_BRUSH)
        return false;
    // The submodel list includes the world as entry 0, and slot 0 of the precache is reserved. A
    // list of 3 therefore fills slots 1 to 3 and needs a table of 4.
    if (WORLD_MODEL_INDEX + map->submodels.size() > MAX_MODELS) {
        Con_Printf("%s has too many submodels\n", sv.modelname);
        return false;
    }
    sv.worldmodel = map;
    return true;
}

void PrecacheMap()
{
    // The first slots must not be null, because SV_FindPrecached stops at the first null entry and
    // would find nothing behind it.
    sv.sound_precache[0] = "";
    sv.model_precache[0] = "";
    sv.model_precache[WORLD_MODEL_INDEX] = sv.modelname;
    sv.models[WORLD_MODEL_INDEX] = sv.worldmodel;
    // Entry 0 is the world, already in slot 1, so the loop starts at 1 and "*1" lands in slot 2.
    for (size_t submodel = 1; submodel < sv.worldmodel->submodels.size(); submodel++) {
        sv.model_precache[WORLD_MODEL_INDEX + submodel] = localmodels[submodel];
        sv.models[WORLD_MODEL_INDEX + submodel] = Mod_ForName(localmodels[submodel], false);
    }
}

void SpawnEntities()
{
    Edict& world = EDICT_NUM(0);
    ED_ClearEdict(world);
    world.fields.model = PR_StringValue(sv.worldmodel->name);
    world.fields.model_index = WORLD_MODEL_INDEX;
    world.fields.solid = SOLID_BSP;
    // BrushModelOf in world.cpp ends the program for a SOLID_BSP entity with another move type.
    world.fields.move_type = MOVETYPE_PUSH;

    if (coop.value)
        pr_globals->coop = coop.value;
    else
        pr_globals->deathmatch = deathmatch.value;
    pr_globals->map_name = PR_StringValue(sv.name);
    pr_globals->server_flags = float(svs.serverflags);

    // The world's fields and the progs globals are set before this call, so they are in place when
    // the map's entities are loaded.
    ED_LoadFromFile(sv.worldmodel->entities);
}

void SV_CreateBaseline()
{
    for (int number = 0; number < sv.num_edicts; number++) {
        Edict& edict = EDICT_NUM(number);
        const EntityFields& fields = edict.fields;
        // Player slots are kept even without a model, since someone may join later. Other edicts
        // without a model are left out.
        if (edict.free || (number > svs.maxclients && !fields.model_index))
            continue;

        const bool is_player = SV_IsPlayerNumber(number);
        // A player slot may still be empty, so its model is named here instead of read from the
        // edict. SV_ModelIndex ends the program if that model was not precached by now.
        edict.baseline = {
            .origin = fields.origin,
            .angles = fields.angles,
            .modelindex = SV_ModelIndex(is_player ? "progs/player.mdl" : PR_String(fields.model)),
            .frame = FloatToInt(fields.frame),
            .colormap = is_player ? number : 0,
            .skin = FloatToInt(fields.skin),
            .effects = 0,
        };
        MSG_WriteByte(sv.signon, svc_spawnbaseline);
        MSG_WriteShort(sv.signon, number);
        SV_WriteBaseline(sv.signon, edict.baseline);
    }
}

} // namespace

void SV_NameSubmodels()
{
    for (int number = 0; number < MAX_MODELS; number++)
        COM_FormatString(localmodels[number], "*%i", number);
}

int SV_ModelIndex(const char* name)
{
    if (!name || !name[0])
        return 0;
    const int index = SV_FindPrecached(sv.model_precache, name);
    if (index < 0)
        Sys_Error("SV_ModelIndex: model %s not precached", name);
    return index;
}

// Returns -1 when the name is missing. The search ends at the first null, so a table has to be
// filled without gaps; the size check covers a full one.
int SV_FindPrecached(std::span<const char* const> precache, const char* name)
{
    for (size_t index = 0; index < precache.size() && precache[index]; index++) {
        if (!std::strcmp(precache[index], name))
            return int(index);
    }
    return -1;
}

// Must run while the old level's progs are loaded: their function leaves its results in the parms
// globals, which are copied to each active client before the next client overwrites them.
// SpawnEntities later hands the saved server flags to the new progs.
void SV_SaveSpawnParms()
{
    svs.serverflags = FloatToInt(pr_globals->server_flags);
    for (Client& client : SV_Clients()) {
        if (!client.active)
            continue;
        host_client = &client;
        SV_RunFor(*client.edict, pr_globals->change_parms_func);
        std::copy_n(pr_globals->parms, NUM_SPAWN_PARMS, client.spawn_parms);
    }
}

void SV_SpawnServer(const char* name)
{
    // The caller's text may be a command argument or sv.name, and neither survives the next steps.
    char map[sizeof sv.name];
    COM_CopyString(map, name);

    const std::time_t now = std::time(nullptr);
    Con_Printf("\nSV_SpawnServer: %s\n", std::ctime(&now));
    if (!hostname.string[0])
        Cvar_Set(hostname, NET_UNNAMED_HOST);
    Host_ClearCenterPrint();
    Con_DevPrintf("SpawnServer: %s\n", map);
    svs.changelevel_issued = false;

    if (sv.active)
        SV_SendReconnect();
    else
        DropAbandonedLocalSlot();
    SettleRules();

    Host_ClearMemory();
    PR_LoadProgs(sv_progs.string);
    AllocateLevel();

    COM_SetHostMapname(map);
    // Falls back to the default map, if one is set. When that fails too, the function returns
    // before sv.active is set.
    if (!LoadMap(map) && !(sv_defaultmap.string[0] && LoadMap(sv_defaultmap.string))) {
        Con_Printf("Couldn't spawn server %s\n", sv.modelname);
        return;
    }
    SV_ClearWorld();
    PrecacheMap();
    SpawnEntities();

    sv.active = true;
    sv.state = ServerPhase::active;
    // Two frames of 0.1 seconds let the entities move into place before SV_CreateBaseline copies
    // their positions.
    host_frametime = SETTLE_FRAMETIME;
    for (int frame = 0; frame < SETTLE_FRAMES; frame++)
        SV_Physics();
    SV_CreateBaseline();

    // Clients that kept their slot through the change learn about the new level here, after the
    // baselines are complete.
    for (Client& client : SV_Clients()) {
        if (client.active) {
            host_client = &client;
            SV_SendServerInfo(client);
        }
    }
    Con_DevPrintf("Server spawned.\n");
}
