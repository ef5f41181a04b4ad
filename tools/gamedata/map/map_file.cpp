/*
 * Assembles a map file from box trees, one buffer for each lump. AddModel turns a tree into faces,
 * leaves, nodes and the clip nodes of its hulls, and records in the model where each of them
 * starts. Records refer to each other by number, which CountOf derives from the current size of a
 * lump, so a number has to be taken before its record is appended. Share lets equal planes,
 * vertexes, edges and texture mappings be stored once. Finish is to be called once, after all
 * models, because it adds the textures that their faces asked for and then joins the lumps behind
 * a header.
 */
#include "gamedata/map/map_file.h"

#include "gamedata/map/lightmaps.h"
#include "gamedata/map/visibility.h"

#include <cmath>
#include <stdexcept>

namespace gamedata {
namespace {

constexpr int VERSION = 29;
constexpr int HEADER_SIZE = 4 + 8 * int(Lump::Count);
// In the order of the Lump values. Lumps of size 1 are plain bytes, so that CountOf gives a byte
// offset in them, as the lighting and visibility of a record need.
constexpr int RECORD_SIZES[int(Lump::Count)] = {1, 20, 1, 12, 1, 24, 40, 20, 1, 8, 28, 2, 4, 4, 64};
constexpr int NONE = -1;

constexpr int TEX_SPECIAL = 1;
constexpr int TEXTURE_NAME_SIZE = 16;
constexpr int TEXTURE_HEADER_SIZE = 40;
constexpr int MIP_LEVELS = 4;
constexpr int NO_STYLE = 255;

constexpr Box HULL_MOVERS[] = {
    {{-16, -16, -24}, {16, 16, 32}}, {{-32, -32, -24}, {32, 32, 64}}, {{-16, -16, -6}, {16, 16, 30}}};

// The ambient channels play water and wind, which fade with the distance from water and from the sky.
constexpr Contents AMBIENT_SOURCES[] = {Contents::Water, Contents::Sky};
constexpr float AMBIENT_REACH = 448;

// Goes by the distance from the leaf to the nearest brush of the source: 255 where they touch,
// int(255 * 0.75) = 191 at 112 units, and 0 from 448 on or without such a brush.
int AmbientLevel(const BoxTree& tree, const Box& leaf, Contents source)
{
    float nearest = AMBIENT_REACH;
    for (const Brush& brush : tree.brushes) {
        if (brush.contents == source) {
            const Vector3 heard = brush.box.Nearest(leaf.Center());
            nearest = std::min(nearest, VectorLength(heard - leaf.Nearest(heard)));
        }
    }
    return int(UINT8_MAX * (1 - nearest / AMBIENT_REACH));
}

void WriteBounds(ByteWriter& record, const Box& box)
{
    for (int axis = 0; axis < 3; ++axis)
        record.Short(int(std::floor(box.mins[axis])));
    for (int axis = 0; axis < 3; ++axis)
        record.Short(int(std::ceil(box.maxs[axis])));
}

Bytes TextureRecord(const std::string& name, const Image& image)
{
    ByteWriter header, pixels;
    header.Name(name, TEXTURE_NAME_SIZE).Long(image.width).Long(image.height);
    for (int level = 0; level < MIP_LEVELS; ++level) {
        // Offsets count from the start of the record. For a 16 by 16 image they are 40, 296, 360
        // and 376.
        header.Long(TEXTURE_HEADER_SIZE + pixels.size());
        // Smaller levels take every second, fourth or eighth pixel as it is; palette indices can't
        // be averaged.
        const auto thinned = [&](int x, int y) { return image.At(x << level, y << level); };
        pixels.Append(Image::Paint(image.width >> level, image.height >> level, thinned).pixels);
    }
    return header.Append(pixels.bytes).Align(4).bytes;
}

Image Placeholder(const std::string& name)
{
    return name.starts_with("sky") ? Checkerboard(256, 128, 32, 6, 10) : Checkerboard(16, 16, 8, 6, 10);
}

// Gives the nodes of a tree their numbers, parents first, and returns the cells that they are.
std::vector<int> NumberNodes(const BoxTree& tree, int first, std::vector<int>& references)
{
    std::vector<int> nodes;
    for (int i = 0; i < std::ssize(tree.cells); ++i) {
        if (!tree.cells[i].IsLeaf()) {
            // All numbers are given before any record is written, since a parent refers to
            // children that come later. The entries of leaves stay as the caller set them.
            references[i] = first + int(nodes.size());
            nodes.push_back(i);
        }
    }
    // A node refers to its children by signed shorts.
    if (first + nodes.size() > INT16_MAX)
        throw std::length_error("too many nodes in a map");
    return nodes;
}

} // namespace

MapFile::MapFile(const BoxTree& world, const Lighting& lighting, std::map<std::string, Image> textures)
    : world(world), lighting(lighting), textures(std::move(textures))
{
    // The parameter has been moved from by now, hence the member.
    for (const auto& texture : this->textures)
        texture_slots.push_back(texture.first);

    // Leaf 0 stands for all solid space. Edge 0 stays unused, since its number has no sign to give a direction.
    Into(Lump::Leafs).Long(int(Contents::Solid)).Long(NONE).Align(RECORD_SIZES[int(Lump::Leafs)]);
    Into(Lump::Edges).Short(0).Short(0);
}

int MapFile::CountOf(Lump lump)
{
    return Into(lump).size() / RECORD_SIZES[int(lump)];
}

// The number of an equal record in the lump, which is added if there is none yet.
int MapFile::Share(Lump lump, const ByteWriter& record)
{
    // The number is taken before the record is appended, so a new record gets the index at which
    // it will lie. The lump is part of the key, which keeps equal bytes of different lumps apart.
    const auto [entry, added] = shared_records.try_emplace({lump, record.bytes}, CountOf(lump));
    if (added)
        Into(lump).Append(record.bytes);
    return entry->second;
}

int MapFile::PlaneNumber(int axis, float distance)
{
    // The normal points along the positive axis for both sides of a plane; the face record says
    // which side it looks to. Faces back to back thus share one plane.
    Vector3 normal{};
    normal[axis] = 1;
    return Share(Lump::Planes, ByteWriter().Vector(normal).Float(distance).Long(axis));
}

int MapFile::TexInfoNumber(const Face& face)
{
    // A texture nobody supplied gets a placeholder and a slot at the end, so the numbers already
    // written stay valid.
    if (!textures.contains(face.texture)) {
        textures[face.texture] = Placeholder(face.texture);
        texture_slots.push_back(face.texture);
    }

    ByteWriter record;
    for (const TextureAxis& coordinate : face.mapping) {
        Vector3 direction{};
        direction[coordinate.axis] = coordinate.sign;
        record.Vector(direction).Float(coordinate.offset);
    }
    record.Long(std::find(texture_slots.begin(), texture_slots.end(), face.texture) - texture_slots.begin());
    return Share(Lump::TexInfo, record.Long(face.HasLightmap() ? 0 : TEX_SPECIAL));
}

// The outline is written in the model's own coordinates; the origin matters only for the lighting.
void MapFile::AddFace(const Face& face, const std::vector<Vector3>& outline, const Vector3& origin)
{
    // The record is written bit by bit while other lumps grow. The reference holds, but nothing
    // else may be added to the faces until the end.
    ByteWriter& record = Into(Lump::Faces);
    record.Short(PlaneNumber(face.axis, face.rectangle.mins[face.axis])).Short(face.looks_down);
    record.Long(CountOf(Lump::SurfEdges)).Short(int(outline.size())).Short(TexInfoNumber(face));

    for (std::size_t i = 0; i < outline.size(); ++i) {
        const int from = Share(Lump::Vertexes, ByteWriter().Vector(outline[i]));
        const int to = Share(Lump::Vertexes, ByteWriter().Vector(outline[(i + 1) % outline.size()]));
        // An edge is stored with the lower vertex first, and the sign tells the direction. Going
        // from vertex 7 to 3 uses the edge (3, 7) with a negative number, so a neighbour that runs
        // the other way can share it.
        const int edge = Share(Lump::Edges, ByteWriter().Short(std::min(from, to)).Short(std::max(from, to)));
        Into(Lump::SurfEdges).Long(from < to ? edge : -edge);
    }

    const Lightmaps maps = LightFace(face, origin, world, lighting);
    // The samples of all styles follow each other from this offset, in the same order as the style
    // bytes.
    const int light_offset = maps.empty() ? NONE : CountOf(Lump::Lighting);
    for (const auto& [style, samples] : maps) {
        record.Byte(style);
        Into(Lump::Lighting).Append(samples);
    }
    record.Append(Bytes(MAX_FACE_STYLES - maps.size(), NO_STYLE)).Long(light_offset);
}

// Returns, by cell, how a node refers to each leaf.
std::vector<int> MapFile::AddLeaves(const BoxTree& tree, const std::vector<Face>& faces, int first_face)
{
    std::vector<int> leaves;
    for (int i = 0; i < std::ssize(tree.cells); ++i)
        if (tree.cells[i].IsLeaf() && tree.cells[i].contents != Contents::Solid)
            leaves.push_back(i);
    // Only the world itself, recognised by its address, has visibility rows. Leaves of other
    // models get none.
    const std::vector<Bytes> rows = &tree == &world ? VisibilityRows(tree, leaves) : std::vector<Bytes>();

    // Collects for each cell the numbers of the faces seen from it, two bytes each, which is why
    // the size is halved below.
    std::vector<ByteWriter> marks(tree.cells.size());
    for (int i = 0; i < std::ssize(faces); ++i)
        for (const int leaf : faces[i].leaves)
            marks[leaf].Short(first_face + i);

    // Leaf n is referred to as -1 - n, which keeps leaves negative and apart from nodes. The
    // initial -1 therefore means leaf 0, where solid cells end up.
    std::vector<int> references(tree.cells.size(), -1);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const BoxTree::Cell& cell = tree.cells[leaves[i]];
        references[leaves[i]] = -1 - CountOf(Lump::Leafs);

        ByteWriter& record = Into(Lump::Leafs);
        record.Long(int(cell.contents)).Long(rows.empty() ? NONE : CountOf(Lump::Visibility));
        WriteBounds(record, cell.box);
        record.Short(CountOf(Lump::MarkSurfaces)).Short(marks[leaves[i]].size() / 2);
        for (const Contents source : AMBIENT_SOURCES)
            record.Byte(AmbientLevel(tree, cell.box, source));
        // The 26 bytes so far are filled up to the 28 of a record.
        record.Align(4);

        Into(Lump::MarkSurfaces).Append(marks[leaves[i]].bytes);
        if (!rows.empty())
            Into(Lump::Visibility).Append(rows[i]);
    }
    return references;
}

void MapFile::AddNodes(const BoxTree& tree, const std::vector<Face>& faces, int first_face, std::vector<int> references)
{
    int face = 0;
    for (const int node : NumberNodes(tree, CountOf(Lump::Nodes), references)) {
        const BoxTree::Cell& cell = tree.cells[node];
        const int first = face;
        // Faces are ordered by node and the nodes come in the same order, so one pass over the
        // faces gives each node its consecutive range.
        while (face < std::ssize(faces) && faces[face].node == node)
            ++face;

        ByteWriter& record = Into(Lump::Nodes);
        record.Long(PlaneNumber(cell.axis, cell.distance));
        record.Short(references[cell.children[0]]).Short(references[cell.children[1]]);
        WriteBounds(record, cell.box);
        record.Short(first_face + first).Short(face - first);
    }
}

void MapFile::AddClipNodes(const BoxTree& hull)
{
    std::vector<int> references;
    references.reserve(hull.cells.size());
    // Clip nodes have no leaf records: a leaf is referred to by its contents directly.
    for (const BoxTree::Cell& cell : hull.cells)
        references.push_back(int(cell.contents));

    for (const int node : NumberNodes(hull, CountOf(Lump::ClipNodes), references)) {
        const BoxTree::Cell& cell = hull.cells[node];
        ByteWriter& record = Into(Lump::ClipNodes).Long(PlaneNumber(cell.axis, cell.distance));
        record.Short(references[cell.children[0]]).Short(references[cell.children[1]]);
    }
}

// The numbers where nodes and clip nodes start are noted before each tree is added. They are those
// of the roots, because a root is always cut and gets the first number.
void MapFile::AddModel(const BoxTree& tree, const Vector3& origin)
{
    const int first_face = CountOf(Lump::Faces), first_leaf = CountOf(Lump::Leafs);
    ByteWriter& record = Into(Lump::Models);
    record.Vector(tree.extent.mins).Vector(tree.extent.maxs).Vector({}).Long(CountOf(Lump::Nodes));

    const std::vector<Face> faces = FindFaces(tree);
    const Outliner outliner(faces);
    for (const Face& face : faces)
        AddFace(face, outliner.Outline(face), origin);
    // The leaves are added first, as the nodes need the references to them.
    AddNodes(tree, faces, first_face, AddLeaves(tree, faces, first_face));

    for (const Box& mover : HULL_MOVERS) {
        record.Long(CountOf(Lump::ClipNodes));
        AddClipNodes(tree.ClippingHull(mover));
    }
    record.Long(CountOf(Lump::Leafs) - first_leaf).Long(first_face).Long(std::ssize(faces));
}

void MapFile::AddTextures()
{
    const int count = int(texture_slots.size());
    ByteWriter& lump = Into(Lump::Textures).Long(count);
    ByteWriter records;
    for (const std::string& name : texture_slots) {
        // Offsets count from the start of the lump, past the count and the table of offsets. With
        // two textures the first record begins at 12 and, if it takes 380 bytes, the second at
        // 392.
        lump.Long(4 + 4 * count + records.size());
        records.Append(TextureRecord(name, textures.at(name)));
    }
    lump.Append(records.bytes);
}

Bytes MapFile::Finish(const std::string& entity_text)
{
    Into(Lump::Entities).Text(entity_text).Byte(0);
    AddTextures();

    ByteWriter header, body;
    header.Long(VERSION);
    for (const ByteWriter& lump : lumps) {
        // The length is that of the lump alone; the padding behind it only moves the next lump to
        // a multiple of four.
        header.Long(HEADER_SIZE + body.size()).Long(lump.size());
        body.Append(lump.bytes).Align(4);
    }
    return header.Append(body.bytes).bytes;
}

} // namespace gamedata
