// A map file as a whole: its header, the order of its lumps, and its submodels.

#include "foundation/cvar.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "models/brush/lumps.h"
#include "net/protocol.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int BSP_VERSION = 29;
constexpr int SUBMODEL_SIZE = 64;
constexpr int SPARE_HULL = 3;   // never traced, and left unset by most tools
constexpr int BRUSH_FRAMES = 2; // the normal and the alternate texture animation

// The values are positions in the file's directory, which ReadDirectory fills by counting up. They
// can't be reordered; the order of loading is set apart from them, in load_order.
enum Lump {
    LUMP_ENTITIES,
    LUMP_PLANES,
    LUMP_TEXTURES,
    LUMP_VERTEXES,
    LUMP_VISIBILITY,
    LUMP_NODES,
    LUMP_TEXINFO,
    LUMP_FACES,
    LUMP_LIGHTING,
    LUMP_CLIPNODES,
    LUMP_LEAFS,
    LUMP_MARKSURFACES,
    LUMP_EDGES,
    LUMP_SURFEDGES,
    LUMP_SUBMODELS,
    NUM_LUMPS
};

// The copy is followed by `padding` zeros.
std::span<const uint8_t> CopyLump(ByteReader lump, int padding)
{
    // An empty lump gets no padding either, so an empty span reliably means that the map has no
    // such data.
    if (lump.Size() == 0)
        return {};
    // The span leaves out the padding, so index checks against its size still refuse anything past
    // the real lump.
    const std::span copy = Mod_Alloc<uint8_t>(int64_t(lump.Size()) + padding).first(size_t(lump.Size()));
    std::ranges::copy(lump.Bytes(lump.Size()), copy.begin());
    return copy;
}

void Mod_LoadLighting(Model& model, ByteReader lump)
{
    // A tool that rounded a face's extents otherwise has stored less light for it, and the last face's runs over.
    constexpr int LARGEST_SIDE = MAX_SURFACE_EXTENTS / LIGHTMAP_SCALE + 1;
    // The padding is the largest block that one face can have: a full square of samples for each
    // of its light styles.
    model.lightdata = CopyLump(lump, MAX_LIGHTMAPS * LARGEST_SIDE * LARGEST_SIDE);
}

void Mod_LoadVisibility(Model& model, ByteReader lump)
{
    model.visdata = CopyLump(lump, 0);
}

void Mod_LoadEntities(Model& model, ByteReader lump)
{
    // For an empty lump this is a null pointer, not an empty text.
    model.entities = reinterpret_cast<const char*>(CopyLump(lump, 1).data()); // the text may lack its NUL
}

// For a hull without nodes, tools write its contents, or else the number that the next node would have had.
int ReadHeadNode(const Model& model, ByteReader& lump, int hull)
{
    // The hulls must be set up by now, as their node counts are used here. With 100 clip nodes,
    // numbered 0 to 99, a head of 100 becomes CONTENTS_EMPTY in any hull, but 101 only in the
    // spare one. Elsewhere 101 is kept, and Mod_CheckSubmodelTrees refuses it.
    const int head = lump.I32();
    const int nodes = model.hulls[hull].lastclipnode + 1;
    return head == nodes || (head > nodes && hull == SPARE_HULL) ? CONTENTS_EMPTY : head;
}

void Mod_LoadSubmodels(Model& model, ByteReader lump)
{
    model.submodels = Mod_AllocForLump<SubModel>(model, lump, SUBMODEL_SIZE, __func__);
    if (model.submodels.size() > MAX_MODELS)
        Sys_Error("Mod_LoadSubmodels: count > MAX_MODELS");
    if (model.submodels.empty())
        Mod_Damaged(model, "it has no models");

    constexpr Vector3 MARGIN{1, 1, 1};
    // The bounds grow by one unit on each side: 0 to 64 in the file becomes -1 to 65.
    for (SubModel& submodel : model.submodels) {
        submodel.mins = lump.Vector() - MARGIN;
        submodel.maxs = lump.Vector() + MARGIN;
        submodel.origin = lump.Vector();
        for (int hull = 0; hull < MAX_MAP_HULLS; ++hull)
            submodel.headnode[hull] = ReadHeadNode(model, lump, hull);
        submodel.visleafs = lump.I32();
        submodel.firstface = lump.I32();
        submodel.numfaces = lump.I32();

        Mod_Range(model, model.surfaces, submodel.firstface, submodel.numfaces, "model face");
        if (submodel.visleafs < 0)
            Mod_Damaged(model, "bad count of %i visible leaves", submodel.visleafs);
    }
    // Waits until all head nodes are read, and runs before any record is made from a submodel.
    Mod_CheckSubmodelTrees(model);
}

// Each reader checks its numbers against tables that must already be there. Edges need vertexes,
// and surfedges need both; texinfo needs textures; faces need all of these with the planes and the
// lighting; leaves need marksurfaces and visibility; nodes need leaves. Submodels come last, since
// they need the faces and every hull.
constexpr struct {
    Lump lump;
    void (*load)(Model&, ByteReader);
} load_order[] = {
    {LUMP_VERTEXES, Mod_LoadVertexes},     {LUMP_EDGES, Mod_LoadEdges},       {LUMP_SURFEDGES, Mod_LoadSurfedges},
    {LUMP_TEXTURES, Mod_LoadTextures},     {LUMP_LIGHTING, Mod_LoadLighting}, {LUMP_PLANES, Mod_LoadPlanes},
    {LUMP_TEXINFO, Mod_LoadTexinfo},       {LUMP_FACES, Mod_LoadFaces},       {LUMP_MARKSURFACES, Mod_LoadMarksurfaces},
    {LUMP_VISIBILITY, Mod_LoadVisibility}, {LUMP_LEAFS, Mod_LoadLeafs},       {LUMP_NODES, Mod_LoadNodes},
    {LUMP_CLIPNODES, Mod_LoadClipnodes},   {LUMP_ENTITIES, Mod_LoadEntities}, {LUMP_SUBMODELS, Mod_LoadSubmodels},
};

// The reader must stand just behind the version number, where the directory begins.
std::array<ByteReader, NUM_LUMPS> ReadDirectory(const Model& model, ByteReader& file)
{
    std::array<ByteReader, NUM_LUMPS> lumps;
    for (int lump = 0; lump < NUM_LUMPS; ++lump) {
        const int offset = file.I32();
        const int length = file.I32();
        Mod_CheckRead(model, file, "the header");
        // The offset of an empty lump is ignored, whatever it holds; its reader stays a default
        // one.
        if (length != 0)
            lumps[lump] = file.Slice(offset, length);
        if (lumps[lump].Failed())
            Mod_Damaged(model, "lump %i lies outside the file", lump);
    }
    return lumps;
}

// Narrows a record that holds the whole map to one submodel. The tables stay shared; only the head
// nodes, the range of faces, the leaf count and the bounds change.
void BecomeSubmodel(Model& model, const SubModel& submodel)
{
    for (int hull = 0; hull < MAX_MAP_HULLS; ++hull)
        model.hulls[hull].firstclipnode = submodel.headnode[hull];
    model.modelsurfaces = Mod_Range(model, model.surfaces, submodel.firstface, submodel.numfaces, "model face");
    // The file's count is not taken on its word. One is subtracted for the solid leaf 0, so a map
    // with 500 leaves has at most 499 here.
    model.numleafs = std::min({submodel.visleafs, int(model.leafs.size()) - 1, MAX_MAP_LEAFS});
    model.mins = submodel.mins;
    model.maxs = submodel.maxs;
    model.radius = RadiusFromBounds(model.mins, model.maxs);
}

void AddSubmodelRecord(const Model& map, int number)
{
    char name[MODEL_NAME_SIZE];
    COM_FormatString(name, "*%i", number);
    Model& record = Mod_FindName(name);
    // Going on would reset the map's own record while it is still being copied from.
    if (&record == &map)
        Mod_Damaged(map, "it is named like one of its own submodels");

    Mod_ResetRecord(record);
    // This copies spans and pointers, not the tables behind them, so the submodels use the map's
    // memory. It also brings along the map's name and needload, which are therefore set
    // afterwards.
    record = map;
    COM_CopyString(record.name, name);
    record.needload = false;
    BecomeSubmodel(record, map.submodels[number]);
}

} // namespace

void Mod_LoadBrushModel(Model& model, ByteReader file)
{
    model.type = MOD_BRUSH;
    model.numframes = BRUSH_FRAMES;
    model.bspversion = file.I32();
    if (model.bspversion != BSP_VERSION)
        Host_Error("Mod_LoadBrushModel: %s has wrong version number (%i should be %i)", model.name, model.bspversion,
                   BSP_VERSION);
    // Has to be known before the lumps are read: the vertex and texture readers act on it.
    model.isworldmodel =
        std::strcmp(model.name, COM_FormatTemp("maps/%s.bsp", Cvar_VariableString("host_mapname"))) == 0;

    const std::array lumps = ReadDirectory(model, file);
    for (const auto& [lump, load] : load_order)
        load(model, lumps[lump]);

    // The map's own record takes submodel 0, which Mod_LoadSubmodels has made sure exists. The
    // rest get records named "*1", "*2" and so on.
    BecomeSubmodel(model, model.submodels.front());
    for (int number = 1; number < std::ssize(model.submodels); ++number)
        AddSubmodelRecord(model, number);
}
