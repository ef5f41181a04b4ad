/*
 * Turns the borders between open leaves and other contents into textured rectangles, and lists the
 * points along their edges. FindPatches makes a raw patch for each such border and sorts them by
 * node. FindFaces then groups the patches of a node that look alike, and AddJoined retiles each
 * group and cuts it to size. An Outliner is built from the finished list, because it needs the
 * corners of all faces before it can outline one.
 */
#include "gamedata/map/faces.h"

#include "gamedata/map/retile.h"

#include <cmath>

namespace gamedata {
namespace {

constexpr int X = 0, Y = 1, Z = 2;
constexpr float MAX_FACE_SIZE = 496; // the engine lights 512, and a face may begin between two samples
constexpr float LIGHTMAP_STEP = 16;

// Upright on walls, and never mirrored: s runs to the viewer's right and t down.
std::array<TextureAxis, 2> Mapping(int axis, bool looks_down)
{
    const float facing = looks_down ? -1 : 1;
    switch (axis) {
    case X: return {{{Y, facing}, {Z, -1}}};
    case Y: return {{{X, -facing}, {Z, -1}}};
    default: return {{{X, facing}, {Y, -1}}};
    }
}

// Moves the texture so that its texel 0 falls on the box's edge. With sign -1 and a box from 32 to
// 96 the smaller value is -96, so the offset becomes 96 and the coordinate runs from 0 at 96 to 64
// at 32. The offset has to be 0 beforehand, because Of() adds it.
void Anchor(std::array<TextureAxis, 2>& mapping, const Box& box)
{
    for (TextureAxis& coordinate : mapping)
        coordinate.offset = -std::min(coordinate.Of(box.mins), coordinate.Of(box.maxs));
}

int NodeOf(const BoxTree& tree, int leaf, const BoxTree::Border& border)
{
    // Each side of a leaf that has a neighbour was made by the cut of some ancestor, so the climb
    // ends. Comparing floats exactly works because Divide copied the distance into the boxes.
    int node = tree.cells[leaf].parent;
    while (tree.cells[node].axis != border.axis || tree.cells[node].distance != border.rectangle.mins[border.axis])
        node = tree.cells[node].parent;
    return node;
}

// Gives the face between an open leaf and its neighbour the texture of the brush that shows there.
void Dress(Face& face, const BoxTree& tree, const BoxTree::Cell& inside, const BoxTree::Cell& beyond)
{
    face.mapping = Mapping(face.axis, face.looks_down);
    if (!IsOpaque(beyond.contents)) {
        face.texture = tree.brushes[(inside.contents == Contents::Empty ? beyond : inside).brush].finish.top;
        return;
    }

    // The later brush decides the look. A box painted into a room shows its own top, but a room
    // cut out of rock is seen from within, so the face that looks up is the room's bottom. A
    // liquid's top finish is its surface, which is why the ground and ceiling around it take the
    // sides instead.
    const bool beyond_shows = beyond.brush > inside.brush || beyond.contents == Contents::Sky;
    const Brush& brush = tree.brushes[beyond_shows ? beyond.brush : inside.brush];
    const bool submerged = !beyond_shows && inside.contents != Contents::Empty;
    if (face.axis != Z || submerged)
        face.texture = brush.finish.sides;
    else
        face.texture = face.looks_down == beyond_shows ? brush.finish.bottom : brush.finish.top;
    if (brush.anchored)
        Anchor(face.mapping, brush.box);
}

// One face for each place where an open leaf meets other contents, ordered by node.
std::vector<Face> FindPatches(const BoxTree& tree)
{
    std::vector<Face> patches;
    for (int leaf = 0; leaf < std::ssize(tree.cells); ++leaf) {
        const BoxTree::Cell& inside = tree.cells[leaf];
        if (!inside.IsLeaf() || IsOpaque(inside.contents))
            continue;
        for (const BoxTree::Border& border : tree.BordersOf(leaf)) {
            const BoxTree::Cell& beyond = tree.cells[border.neighbour];
            if (beyond.contents == inside.contents)
                continue;
            patches.push_back(
                {border.rectangle, border.axis, border.above, NodeOf(tree, leaf, border), {leaf}, {}, {}});
            Dress(patches.back(), tree, inside, beyond);
        }
    }
    // The sort has to be stable: patches of one leaf must stay next to each other for AddJoined to
    // drop repeated leaves.
    std::stable_sort(patches.begin(), patches.end(), [](const Face& a, const Face& b) { return a.node < b.node; });
    return patches;
}

// The engine takes a face for submerged as a whole, so the contents in front count too.
bool MayJoin(const BoxTree& tree, const Face& a, const Face& b)
{
    return a.node == b.node && a.looks_down == b.looks_down && a.texture == b.texture && a.mapping == b.mapping &&
           tree.cells[a.leaves[0]].contents == tree.cells[b.leaves[0]].contents;
}

// Makes a rectangle a box, so that two on one plane can overlap.
Box Thickened(Box rectangle, int axis)
{
    rectangle.maxs[axis] += 1;
    return rectangle;
}

void AddInPieces(std::vector<Box>& pieces, Box rectangle)
{
    for (int axis = 0; axis < 3; ++axis) {
        while (rectangle.Size()[axis] > MAX_FACE_SIZE) {
            // Cuts fall on multiples of 16, so neighbouring pieces share a line of samples. A side
            // from 8 to 1000 is cut at 496 and 992, into lengths of 488, 496 and 8.
            const float cut = std::floor((rectangle.mins[axis] + MAX_FACE_SIZE) / LIGHTMAP_STEP) * LIGHTMAP_STEP;
            Box piece = rectangle;
            piece.maxs[axis] = rectangle.mins[axis] = cut;
            // The piece is short enough along this axis now, and the call cuts it along the
            // remaining ones.
            AddInPieces(pieces, piece);
        }
    }
    pieces.push_back(rectangle);
}

// Covers the ground of patches that may join with fewer faces: every edge costs the rasteriser time.
void AddJoined(std::vector<Face>& faces, std::span<const Face> patches)
{
    const int axis = patches[0].axis;
    std::vector<Box> rectangles, pieces;
    for (const Face& patch : patches)
        rectangles.push_back(patch.rectangle);
    for (const Box& rectangle : Retile(rectangles, axis))
        AddInPieces(pieces, rectangle);

    for (const Box& piece : pieces) {
        Face& face = faces.emplace_back(patches[0]);
        face.rectangle = piece;
        // A joined face is seen from the leaves of all the patches that it covers, not just from
        // that of the first.
        face.leaves.clear();
        for (const Face& patch : patches)
            if (Thickened(patch.rectangle, axis).Overlaps(Thickened(piece, axis)))
                face.leaves.push_back(patch.leaves[0]);
        face.leaves.erase(std::unique(face.leaves.begin(), face.leaves.end()), face.leaves.end());
    }
}

} // namespace

Vector3 Face::Normal() const
{
    Vector3 normal{};
    normal[axis] = looks_down ? -1 : 1;
    return normal;
}

std::array<Vector3, 4> Face::Corners() const
{
    // Swapping the two axes reverses the winding. For a face that looks up, the second corner lies
    // along y; for one that looks down, along x.
    const int first = (axis + (looks_down ? 1 : 2)) % 3;
    const int second = 3 - axis - first;
    std::array corners = {rectangle.mins, rectangle.mins, rectangle.maxs, rectangle.mins};
    corners[1][first] = rectangle.maxs[first];
    corners[3][second] = rectangle.maxs[second];
    return corners;
}

std::vector<Face> FindFaces(const BoxTree& tree)
{
    std::vector<Face> patches = FindPatches(tree), faces;
    for (auto first = patches.begin(); first != patches.end();) {
        // Patches that match the first are moved up behind it and become one group; the rest of
        // the node waits for the next round. This keeps the faces ordered by node.
        const auto node_end = std::find_if(first, patches.end(), [&](const Face& f) { return f.node != first->node; });
        const auto last =
            std::stable_partition(first + 1, node_end, [&](const Face& f) { return MayJoin(tree, *first, f); });
        AddJoined(faces, {first, last});
        first = last;
    }
    return faces;
}

Outliner::Line Outliner::LineThrough(const Vector3& point, int axis)
{
    return {axis, point[(axis + 1) % 3], point[(axis + 2) % 3]};
}

Outliner::Outliner(const std::vector<Face>& faces)
{
    for (const Face& face : faces)
        for (const Vector3& corner : face.Corners())
            for (int axis = 0; axis < 3; ++axis)
                stops[LineThrough(corner, axis)].insert(corner[axis]);
}

// The face must be one of those given to the constructor, or its corners are missing from the
// stops.
std::vector<Vector3> Outliner::Outline(const Face& face) const
{
    const std::array corners = face.Corners();
    std::vector<Vector3> outline;
    for (int i = 0; i < 4; ++i) {
        Vector3 point = corners[i];
        const Vector3& end = corners[(i + 1) % 4];
        const int axis = point.x != end.x ? X : point.y != end.y ? Y : Z;
        const std::set<float>& line = stops.at(LineThrough(point, axis));
        // Walks from a corner up to, but not including, the next, which begins the following edge.
        // With a neighbour's corner at 64, the edge from 0 to 128 yields 0 and 64, and the reverse
        // one 128 and 64.
        for (auto stop = line.find(point[axis]); *stop != end[axis]; *stop < end[axis] ? ++stop : --stop) {
            point[axis] = *stop;
            outline.push_back(point);
        }
    }
    return outline;
}

} // namespace gamedata
