// A map's visible geometry: vertices, edges, planes, and the faces made of them.

#include "foundation/console.h"
#include "foundation/cvar.h"
#include "host/errors.h"
#include "models/brush/lumps.h"
#include "models/subdivide.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Bytes of each record in the file.
constexpr int VERTEX_SIZE = 12;
constexpr int EDGE_SIZE = 4;
constexpr int SURFEDGE_SIZE = 4;
constexpr int PLANE_SIZE = 20;
constexpr int TEXINFO_SIZE = 40;
constexpr int FACE_SIZE = 20;

constexpr int UNLIT = -1;
constexpr int LIQUID_EXTENTS = 16384;

// Far beyond any real map, and well within what an int and a float hold.
constexpr float MAX_TEXTURE_COORDINATE = 1e8;

// In double precision, so that a corner on a multiple of 16 stays on it, as it did for the tool that lit the map.
float TextureCoordinate(const Vector3& point, const TextureAxis& axis)
{
    double sum = axis.offset;
    for (int component = 0; component < 3; ++component)
        sum += double(point[component]) * axis.direction[component];
    return float(sum);
}

// Projects each corner on the two texture axes and rounds the range outwards to whole steps of
// LIGHTMAP_SCALE. With a scale of 16, corners from 5 to 70 give a texturemins of 0 and extents of
// 80.
void CalcSurfaceExtents(const Model& model, Surface& face)
{
    for (int axis = 0; axis < 2; ++axis) {
        // The range starts inside out, so the first usable corner replaces both ends. If no corner
        // is usable it stays so, which the test after the loop detects.
        float lowest = MAX_TEXTURE_COORDINATE;
        float highest = -MAX_TEXTURE_COORDINATE;
        for (int corner = 0; corner < face.numedges; ++corner) {
            const float value = TextureCoordinate(Mod_SurfaceCorner(model, face, corner), face.texinfo->vecs[axis]);
            // This is false for NaN too, so such a corner is passed over and the conversions to
            // int below stay in range.
            if (std::fabs(value) <= MAX_TEXTURE_COORDINATE) {
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
        // Map compilers leave faces without corners, and faces whose texture was scaled by 0.
        if (lowest > highest)
            lowest = highest = 0;

        // The floor matters below zero: at a scale of 16, -5 has to go to -16, where a plain cast
        // to int would give 0 and cut off part of the face.
        face.texturemins[axis] = int(std::floor(lowest / LIGHTMAP_SCALE)) * LIGHTMAP_SCALE;
        face.extents[axis] = int(std::ceil(highest / LIGHTMAP_SCALE)) * LIGHTMAP_SCALE - face.texturemins[axis];
        // Special faces may pass with larger extents. ReadFace then overwrites those of liquids,
        // and AttachLight cuts down those of the faces that it gets.
        if (!(face.texinfo->flags & TEX_SPECIAL) && face.extents[axis] > MAX_SURFACE_EXTENTS)
            Host_Error("CalcSurfaceExtents: Bad surface extents");
    }
}

void AttachLight(const Model& model, Surface& face, int offset)
{
    // A special texture that is neither sky nor liquid is still drawn with a lightmap, which has to fit the atlas.
    if (std::ranges::max(face.extents) > MAX_SURFACE_EXTENTS) {
        // Returning here leaves `samples` null, so a face whose extents were cut never points into
        // the light data.
        for (int& extent : face.extents)
            extent = std::min(extent, MAX_SURFACE_EXTENTS);
        return;
    }
    // Only the first sample is checked against the table. A block that runs over the end of the
    // lump lands in the zeros that Mod_LoadLighting puts behind it.
    if (offset != UNLIT && !model.lightdata.empty() && face.styles[0] != NO_LIGHT_STYLE)
        face.samples = &Mod_Entry(model, model.lightdata, offset, "light sample");
}

// The order of the reads is the order of the fields in the file. Together they must take FACE_SIZE
// bytes, or each later face would start at the wrong place.
void ReadFace(const Model& model, ByteReader& lump, Surface& face)
{
    face.plane = &Mod_Entry(model, model.planes, lump.I16(), "plane");
    face.flags = lump.I16() != 0 ? SURF_PLANEBACK : 0;
    face.firstedge = lump.I32();
    face.numedges = lump.I16();
    face.texinfo = &Mod_Entry(model, model.texinfo, lump.I16(), "texinfo");
    std::ranges::copy(lump.Bytes(MAX_LIGHTMAPS), face.styles);
    const int light_offset = lump.I32();

    // This has to come before the extents are measured, because Mod_SurfaceCorner looks up the
    // face's edges without a check.
    Mod_Range(model, model.surfedges, face.firstedge, face.numedges, "face edge");
    CalcSurfaceExtents(model, face);

    // The texture is never null here: Mod_LoadTexinfo puts r_notexture where a map has none.
    const std::string_view texture = face.texinfo->texture->name;
    if (texture.starts_with("sky")) {
        face.flags |= SURF_SKY | SURF_TILED;
    } else if (texture.starts_with('*')) {
        face.flags |= SURF_TURB | SURF_TILED;
        // The measured extents are replaced by a fixed range, from -8192 to 8192 on both axes.
        std::ranges::fill(face.extents, LIQUID_EXTENTS);
        std::ranges::fill(face.texturemins, -LIQUID_EXTENTS / 2);
    }

    // Sky and liquids are not passed to AttachLight, so the light offset read above goes unused
    // for them.
    if (face.flags & SURF_TILED)
        GL_SubdivideSurface(model, face);
    else
        AttachLight(model, face, light_offset);
}

void PrintWorldBounds(const Model& model)
{
    constexpr float FAR = 1e8;
    Vector3 mins{FAR, FAR, FAR};
    Vector3 maxs = -mins;
    for (const Vertex& vertex : model.vertexes) {
        for (int axis = 0; axis < 3; ++axis) {
            mins[axis] = std::min(mins[axis], vertex.position[axis]);
            maxs[axis] = std::max(maxs[axis], vertex.position[axis]);
        }
    }
    Con_DevPrintf("World bounds: %4.1f %4.1f %4.1f to %4.1f %4.1f %4.1f\n", mins.x, mins.y, mins.z, maxs.x, maxs.y,
                  maxs.z);
}

// Null means that the map has no textures, or that Mod_LoadTextures left this slot empty; the
// caller then substitutes r_notexture. A negative slot gets past the comparison with the size and
// is refused by Mod_Entry.
Texture* TextureInSlot(const Model& model, int slot)
{
    if (model.textures.empty())
        return nullptr;
    if (slot >= std::ssize(model.textures))
        Sys_Error("Mod_LoadTexinfo: miptex >= loadmodel->numtextures");
    return Mod_Entry(model, model.textures, slot, "texture");
}

} // namespace

void Mod_LoadVertexes(Model& model, ByteReader lump)
{
    model.vertexes = Mod_AllocForLump<Vertex>(model, lump, VERTEX_SIZE, __func__);
    for (Vertex& vertex : model.vertexes)
        vertex.position = lump.Vector();
    if (model.isworldmodel)
        PrintWorldBounds(model);
}

void Mod_LoadEdges(Model& model, ByteReader lump)
{
    model.edges = Mod_AllocForLump<Edge>(model, lump, EDGE_SIZE, __func__);
    // Braces make the two reads happen from left to right, so v[0] is the first number in the
    // file.
    for (Edge& edge : model.edges)
        edge = {lump.U16(), lump.U16()};
}

// Edges are checked here, as they are used: edge 0 is only a placeholder, and may hold anything.
void Mod_LoadSurfedges(Model& model, ByteReader lump)
{
    model.surfedges = Mod_AllocForLump<int32_t>(model, lump, SURFEDGE_SIZE, __func__);
    for (int32_t& reference : model.surfedges) {
        reference = lump.I32();
        // The absolute value is taken in 64 bits, since that of the lowest int32_t does not fit an
        // int; it comes out as 2147483648 and is refused as a bad edge. Mod_SurfaceCorner relies
        // on these checks and makes none itself.
        for (const int vertex : Mod_Entry(model, model.edges, std::abs(int64_t(reference)), "edge").v)
            Mod_Entry(model, model.vertexes, vertex, "vertex");
    }
}

void Mod_LoadPlanes(Model& model, ByteReader lump)
{
    model.planes = Mod_AllocForLump<Plane>(model, lump, PLANE_SIZE, __func__);
    for (Plane& plane : model.planes) {
        plane.normal = lump.Vector();
        plane.dist = lump.Float();
        plane.type = uint8_t(lump.I32());
        // Sets one bit for each negative component, on a record that starts zeroed: a normal of
        // (-1, 0, -0.5) gives 1 + 4 = 5.
        for (int axis = 0; axis < 3; ++axis)
            if (plane.normal[axis] < 0)
                plane.signbits |= 1 << axis;
    }
}

void Mod_LoadTexinfo(Model& model, ByteReader lump)
{
    model.texinfo = Mod_AllocForLump<TexInfo>(model, lump, TEXINFO_SIZE, __func__);
    for (TexInfo& info : model.texinfo) {
        for (TextureAxis& axis : info.vecs)
            axis = {lump.Vector(), lump.Float()};
        info.texture = TextureInSlot(model, lump.I32());
        info.flags = lump.I32();
        // Clearing the flags also drops TEX_SPECIAL, so faces with the substitute texture are held
        // to the normal limit on extents.
        if (!info.texture) {
            info.texture = &r_notexture;
            info.flags = 0;
        }
    }
}

void Mod_LoadFaces(Model& model, ByteReader lump)
{
    // By name, since a dedicated server has no renderer to register it.
    const int overbright = FloatToInt(Cvar_VariableValue("gl_overbright"));

    model.surfaces = Mod_AllocForLump<Surface>(model, lump, FACE_SIZE, __func__);
    for (Surface& face : model.surfaces) {
        ReadFace(model, lump, face);
        face.overbright = overbright;
    }
}

// The sign of a surfedge tells which end of the edge comes first: 7 gives v[0] of edge 7, and -7
// gives v[1] of the same edge. `corner` must lie from 0 to numedges - 1.
const Vector3& Mod_SurfaceCorner(const Model& model, const Surface& surface, int corner)
{
    const int reference = model.surfedges[surface.firstedge + corner];
    return model.vertexes[model.edges[std::abs(reference)].v[reference < 0]].position;
}

// Puts a new polygon at the head of the surface's list, so the list runs from the newest to the
// oldest. The caller fills in the vertices.
GLPoly& Mod_AddSurfacePoly(Surface& surface, int numverts)
{
    const std::span block = Mod_Alloc<std::byte>(int64_t(sizeof(GLPoly) + numverts * sizeof(PolyVertex)));
    auto* poly = reinterpret_cast<GLPoly*>(block.data());
    // The vertices lie in the same block, directly behind the header, so `verts` stays valid as
    // long as the polygon does.
    poly->verts = {reinterpret_cast<PolyVertex*>(poly + 1), size_t(numverts)};
    poly->next = surface.polys;
    surface.polys = poly;
    return *poly;
}
