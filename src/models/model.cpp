/*
 * Keeps a fixed table of model records and fills each from its file on demand. Mod_ForName passes
 * the record that Mod_FindName finds or adds to Mod_LoadModel, which hands the file to a loader
 * chosen by its first four bytes. The needload flag says that a record must be read again; alias
 * models also need their cache block to be present.
 */
#include "models/model.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "models/loader.h"
#include "models/subdivide.h"
#include "models/textures.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MAGIC_LENGTH = 4;

Model mod_known[MAX_MOD_KNOWN];
int mod_numknown;

std::span<Model> KnownModels()
{
    return {mod_known, size_t(mod_numknown)};
}

bool IsLoaded(Model& model)
{
    return !model.needload && (model.type != MOD_ALIAS || Cache_Check(model.cache));
}

void RunLoader(Model& model, const ByteReader& file)
{
    // The magic is read through a copy, so the loader still starts at the first byte. Any other
    // magic is taken for a brush model.
    const std::string_view magic = ByteReader(file).Text(MAGIC_LENGTH);
    if (magic == "VKPO")
        Mod_LoadAliasModel(model, file);
    else if (magic == "VKSP")
        Mod_LoadSpriteModel(model, file);
    else
        Mod_LoadBrushModel(model, file);
}

} // namespace

void Mod_Init()
{
    Cvar_RegisterVariable(gl_subdivide_size);
}

void Mod_ClearAll()
{
    for (Model& model : KnownModels())
        if (model.type != MOD_ALIAS)
            model.needload = true;

    if (!sys_dedicated && !COM_CheckParm("-nofreetex"))
        GL_FreeTextures();
}

Model& Mod_FindName(const char* name)
{
    if (!*name)
        Sys_Error("Mod_FindName: NULL name");
    // The terminator needs a place too, so 63 characters is the longest name.
    if (std::strlen(name) >= MODEL_NAME_SIZE)
        Host_Error("Mod_FindName: name too long: %s", name);

    for (Model& model : KnownModels())
        if (std::strcmp(model.name, name) == 0)
            return model;

    if (mod_numknown == MAX_MOD_KNOWN)
        Sys_Error("mod_numknown == MAX_MOD_KNOWN");
    Model& model = mod_known[mod_numknown++];
    COM_CopyString(model.name, name);
    model.needload = true;
    return model;
}

Model* Mod_LoadModel(Model& model, bool crash)
{
    if (IsLoaded(model))
        return &model;

    uint8_t small_file[1024];
    const uint8_t* bytes = COM_LoadStackFile(model.name, small_file);
    if (!bytes) {
        if (crash)
            Sys_Error("Mod_LoadModel: %s not found", model.name);
        return nullptr;
    }

    // A redraw may load pictures, into the temporary block that holds the file.
    const HoldRefresh hold;

    // Marked as loaded only at the end, so that a file that was refused is never used half read.
    Mod_ResetRecord(model);
    // Set before the loader runs, because Mod_Alloc tags its blocks with it.
    COM_FileBase(model.name, loadname);
    RunLoader(model, ByteReader({bytes, size_t(com_filesize)}));
    model.needload = false;
    return &model;
}

Model* Mod_ForName(const char* name, bool crash)
{
    return Mod_LoadModel(Mod_FindName(name), crash);
}

void Mod_TouchModel(const char* name)
{
    // An unknown name gets a record here but is not loaded.
    Model& model = Mod_FindName(name);
    if (!model.needload && model.type == MOD_ALIAS)
        Cache_Check(model.cache);
}

AliasHeader& Mod_Extradata(Model& model)
{
    // The result can be ignored, as a missing file is fatal with `crash` set. The test below
    // catches a model of another type.
    Mod_LoadModel(model, true);
    if (model.type != MOD_ALIAS || !model.cache.data)
        Sys_Error("Mod_Extradata: caching failed");
    return *static_cast<AliasHeader*>(model.cache.data);
}

void Mod_Mcache_f()
{
    Con_Printf("Cached models:\n");
    for (const Model& model : KnownModels())
        Con_Printf("%8p : %s\n", model.cache.data, model.name);
}

// Measures from the origin, not from the middle of the box, taking the farther side on each axis.
// Bounds of (-16, -16, -24) and (16, 16, 32) give the corner (16, 16, 32) and a radius of about
// 39.2.
float RadiusFromBounds(const Vector3& mins, const Vector3& maxs)
{
    Vector3 corner;
    for (int axis = 0; axis < 3; ++axis)
        corner[axis] = std::max(std::fabs(mins[axis]), std::fabs(maxs[axis]));
    return VectorLength(corner);
}
