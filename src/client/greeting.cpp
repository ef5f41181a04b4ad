/*
 * Starts a level from the server's message: it checks the header, reads both name lists, then
 * loads models, sounds and locations, and finally installs the world. The lists are read in full
 * before loading begins, so that cached items are touched in time. Missing files go through Fetch,
 * which may run host frames. A Disconnected result must travel straight up as false, without
 * another write to cl, because cl may then belong to another game.
 */
#include "client/greeting.h"

#include "client/client.h"
#include "client/download.h"
#include "client/locations.h"
#include "client/messages.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "host/cheats.h"
#include "host/errors.h"
#include "models/model.h"
#include "render/render.h"
#include "server/server.h"
#include "sound/sound.h"

namespace {

constexpr int WORLD_MODEL = 1;
constexpr int SEPARATOR_PIECES = 35;

// The names of a precache list, from index 1.
struct NameList {
    static constexpr int CAPACITY = MAX_MODELS;
    static_assert(MAX_SOUNDS == CAPACITY);

    char names[CAPACITY][MAX_GAMEPATH] = {};
    // One past the last name, so an empty list has end 1 and the loading loops do not run.
    int end = 1;
};

bool ReadHeader()
{
    const int version = MSG_ReadLong();
    if (version != PROTOCOL_VERSION) {
        Con_Printf("Server returned version %i, not %i", version, PROTOCOL_VERSION);
        return false;
    }
    const int maxclients = MSG_ReadByte();
    if (maxclients < 1 || maxclients > MAX_SCOREBOARD) {
        Con_Printf("Bad maxclients (%u) from server\n", unsigned(maxclients));
        return false;
    }
    cl.maxclients = maxclients;
    cl.gametype = MSG_ReadByte();

    const char* title = MSG_ReadString();
    COM_CopyString(cl.levelname, title);
    Con_Printf("\n\n\35%s\37\n\n", COM_MakeBar(SEPARATOR_PIECES));
    Con_Printf("%c%s\n", CON_MARK_COLOURED, title);
    return true;
}

// Touching what is still cached from the last level keeps the loading of the rest from evicting it.
bool ReadNames(NameList& list, const char* kind, void (*touch)(const char* name))
{
    for (;;) {
        const char* name = MSG_ReadString();
        CL_CheckRead();
        if (!name[0])
            return true;
        // Tested after the empty name that ends the list, so a list that fills the table exactly
        // is still accepted.
        if (list.end == NameList::CAPACITY) {
            Con_Printf("Server sent too many %s precaches\n", kind);
            return false;
        }
        COM_CopyString(list.names[list.end], name);
        touch(list.names[list.end++]);
    }
}

Download Fetch(const char* path)
{
    // Demo playback and a server running in this program never download; the caller sees the same
    // result as for a failed download.
    return cls.demoplayback || sv.active ? Download::Failed : CL_WebDownload(path);
}

bool LoadModels(const NameList& list)
{
    for (int index = 1; index < list.end; index++) {
        const char* name = list.names[index];
        // A missing model returns null here, which leaves room for one download and a second try.
        // If that fails too, the level is abandoned.
        Model* model = Mod_ForName(name, false);
        if (!model) {
            const Download download = Fetch(name);
            if (download == Download::Disconnected)
                return false;
            if (download == Download::Done)
                model = Mod_ForName(name, false);
        }
        if (!model) {
            Con_Printf("Model %s not found\n", name);
            return false;
        }
        cl.model_precache[index] = model;
        // Loading can take long, so the connection is kept alive after each model.
        CL_KeepaliveMessage();
    }
    cl.num_models = list.end;
    return true;
}

bool LoadSounds(const NameList& list)
{
    for (int index = 1; index < list.end; index++) {
        bool loaded = true;
        Sfx* sound = S_PrecacheSound(list.names[index], &loaded);
        // Unlike a model, a sound that cannot be loaded or fetched does not stop the level; its
        // entry is stored all the same.
        if (sound && !loaded) {
            const Download download = Fetch(COM_FormatTemp("sound/%s", list.names[index]));
            if (download == Download::Disconnected)
                return false;
            if (download == Download::Done)
                S_TryLoadSound(*sound);
        }
        cl.sound_precache[index] = sound;
        CL_KeepaliveMessage();
    }
    cl.num_sounds = list.end;
    return true;
}

bool LoadLocations(const char* map_name)
{
    // Twice the path size leaves room for the folder and extension around the map name.
    char path[2 * MAX_GAMEPATH];
    COM_FormatString(path, "locs/%s.loc", map_name);
    if (LOC_LoadLocations(path))
        return true;

    const Download download = Fetch(path);
    if (download == Download::Done)
        LOC_LoadLocations(path);
    // A location file is optional, so a failed download still counts as success.
    return download != Download::Disconnected;
}

void CheckWorldModel()
{
    // A greeting without model names passes LoadModels, so the entry can be null here.
    const Model* world = cl.model_precache[WORLD_MODEL];
    if (!world || world->type != MOD_BRUSH)
        Host_Error("CL_ParseServerInfo: the first model is not a map");
}

void EnterWorld()
{
    cl.worldmodel = cl.model_precache[WORLD_MODEL];
    // Entity 0 is the world. CL_EntityNum also clears the model of a slot that it adds, so the
    // assignment has to follow the call.
    CL_EntityNum(0).model = cl.worldmodel;
    R_NewMap();
    Hunk_Check();
    host_noclipping = false;
}

} // namespace

bool CL_ParseServerInfo()
{
    Con_DevPrintf("Serverinfo packet received.\n");
    // Comes before the header is read, because the steps below fill cl.
    CL_ClearState();

    NameList models;
    NameList sounds;
    if (!ReadHeader() || !ReadNames(models, "model", Mod_TouchModel) || !ReadNames(sounds, "sound", S_TouchSound))
        return false;

    char map_name[MAX_GAMEPATH];
    // "maps/hall.bsp" becomes "hall", which later leads to "locs/hall.loc".
    COM_StripExtension(COM_SkipPath(models.names[WORLD_MODEL]), map_name);
    COM_SetHostMapname(map_name);

    if (!LoadModels(models))
        return false;
    CheckWorldModel();
    if (!LoadSounds(sounds) || !LoadLocations(map_name))
        return false;
    EnterWorld();
    return true;
}
