// The table of known models (maps, their submodels, meshes and sprites), loaded by name and on demand.
#pragma once

#include "foundation/memory.h"
#include "models/alias.h"
#include "models/brush.h"
#include "models/sprite.h"

#include <array>

constexpr int MAX_MOD_KNOWN = 512;
constexpr int MODEL_NAME_SIZE = 64;

enum ModelType { MOD_BRUSH, MOD_SPRITE, MOD_ALIAS };

constexpr int SYNC_IN_STEP = 0; // all entities with the model animate together
constexpr int SYNC_RANDOM = 1;

// Effects that an alias model asks of the client.
constexpr int MF_ROCKET = 0x01;
constexpr int MF_SMOKE = 0x02;
constexpr int MF_BLOOD = 0x04;
constexpr int MF_ROTATE = 0x08;
constexpr int MF_TRACER = 0x10;
constexpr int MF_BLOOD2 = 0x20;
constexpr int MF_TRACER2 = 0x40;
constexpr int MF_TRACER3 = 0x80;
constexpr int MF_PLAYER = 0x200; // its skin takes a player's colours

// Records never move. What they point at lasts until the next map, alias data until the cache evicts it.
struct Model {
    char name[MODEL_NAME_SIZE]; // a path, or "*n" for submodel n of the map loaded last
    bool needload;
    ModelType type;
    int numframes;
    int synctype;
    int flags;
    Vector3 mins, maxs;
    float radius; // 0 for sprites

    // Brush models only. A map and its submodels differ in the first three and share the rest.
    std::span<Surface> modelsurfaces; // the part of `surfaces` that is this (sub)model
    int numleafs;                     // leaves 1 to numleafs have a bit in a visibility row
    Hull hulls[MAX_MAP_HULLS];
    std::span<SubModel> submodels; // never empty; the first is the map itself
    std::span<Plane> planes;
    std::span<Leaf> leafs; // leaf 0 is all solid space
    std::span<Vertex> vertexes;
    std::span<Edge> edges;
    std::span<Node> nodes; // never empty; the first is the head of the map's tree
    std::span<TexInfo> texinfo;
    std::span<Surface> surfaces;
    std::span<int32_t> surfedges; // n is edge n, -n the same walked backwards
    std::span<ClipNode> clipnodes;
    std::span<Surface*> marksurfaces;
    std::span<Texture*> textures; // null where the map lacks the texture
    std::span<const uint8_t> visdata;
    std::span<const uint8_t> lightdata;
    const char* entities; // always terminated; null when the map has none
    int bspversion;
    bool isworldmodel;

    CacheUser cache; // see Mod_Extradata and Mod_Sprite
};

void Mod_Init();

// Call before the hunk is cleared for a new map.
void Mod_ClearAll();

// The record for a name, added when new. A name that does not fit the record is a Host_Error.
Model& Mod_FindName(const char* name);

// A missing file is fatal with `crash`, and otherwise gives null. A damaged one is an error either way.
Model* Mod_LoadModel(Model& model, bool crash);
Model* Mod_ForName(const char* name, bool crash);

// Keeps an alias model that will be needed from being the next that the cache evicts.
void Mod_TouchModel(const char* name);

// An alias model's data, loaded again when evicted. Valid until the next hunk or cache allocation.
AliasHeader& Mod_Extradata(Model& model);

inline const SpriteHeader& Mod_Sprite(const Model& model)
{
    return *static_cast<const SpriteHeader*>(model.cache.data);
}

void Mod_Mcache_f();

float RadiusFromBounds(const Vector3& mins, const Vector3& maxs);

// Corner 0 to numedges - 1 of a face.
const Vector3& Mod_SurfaceCorner(const Model& model, const Surface& surface, int corner);

// A zeroed polygon on the hunk, put at the front of the face's polys.
GLPoly& Mod_AddSurfacePoly(Surface& surface, int numverts);

// A model that is null or has no nodes is fatal.
Leaf& Mod_PointInLeaf(const Vector3& point, const Model* model);

// One bit for each leaf: bit n - 1, least significant first, stands for leaf n.
using VisRow = std::array<uint8_t, MAX_MAP_LEAFS / 8>;

// The leaves potentially visible from a leaf, in a buffer that the next call reuses.
const VisRow& Mod_LeafPVS(const Leaf& leaf, const Model& model);

// The bytes of a VisRow that mean something for the model.
inline int Mod_VisRowBytes(const Model& model)
{
    return (model.numleafs + 7) / 8;
}

// A leaf's bit in a VisRow: its number less one, so -1 for the solid leaf.
inline int Mod_LeafBit(const Leaf& leaf, const Model& model)
{
    return int(&leaf - model.leafs.data()) - 1;
}

inline bool Mod_RowHasBit(const VisRow& row, int bit)
{
    return row[bit >> 3] & (1 << (bit & 7));
}
