// A map's partitions of space: the tree of nodes and leaves, and the clipping hulls.

#include "models/brush/lumps.h"

#include <algorithm>
#include <vector>

namespace {

// Bytes of each record in the file.
constexpr int MARKSURFACE_SIZE = 2;
constexpr int LEAF_SIZE = 28;
constexpr int NODE_SIZE = 24;
constexpr int CLIPNODE_SIZE = 8;

constexpr int NO_VISIBILITY = -1;

// The box that each hull stands for, relative to the origin of what moves. Hull 1 is 32 units wide
// and 56 high, hull 2 is 64 wide and 88 high.
constexpr struct {
    Vector3 mins, maxs;
    bool available;
} hull_boxes[MAX_MAP_HULLS] = {
    {{0, 0, 0}, {0, 0, 0}, false},
    {{-16, -16, -24}, {16, 16, 32}, true},
    {{-32, -32, -24}, {32, 32, 64}, true},
    {{-16, -16, -6}, {16, 16, 30}, false},
};

// Makes sure that a walk from a head node ends soon, and without deep recursion.
class TreeCheck {
public:
    // Holds one unmeasured shape for each node. The model and the hull's nodes are referred to,
    // not copied, and must outlive the check.
    TreeCheck(const Model& model, const Hull& hull)
        : model_(model), nodes_(hull.clipnodes, hull.lastclipnode + 1), shapes_(nodes_.size())
    {
    }

    // A negative head is contents rather than a node, and passes at once.
    void From(int head) { Measure(head, 1); }

private:
    // Trees may share branches, and a few shared nodes can make for an endless number of paths.
    static constexpr int MAX_PATHS = 1 << 20;

    // The height counts the nodes on the longest way down, and the paths count all ways from here
    // to a leaf.
    struct Shape {
        int height = 0;
        int paths = 0; // 0 until measured
    };

    // A cycle is never fully measured, and so shows as too deep.
    Shape Measure(int node, int depth)
    {
        if (node < 0)
            return {.height = 0, .paths = 1};
        const ClipNode& record = Mod_Entry(model_, nodes_, node, "clip node");
        // The reference survives the recursion below because shapes_ never changes its size.
        Shape& shape = shapes_[node];
        // A node that has been measured is not walked again, so shared branches cost nothing
        // extra. Past the depth limit `paths` stays 0, which the test below refuses.
        if (shape.paths == 0 && depth <= MAX_TREE_DEPTH) {
            const Shape front = Measure(record.children[0], depth + 1);
            const Shape back = Measure(record.children[1], depth + 1);
            // A node above two leaves has height 1 and 2 paths; one with that node as both
            // children has height 2 and 4 paths. Doubling like this, 21 levels exceed MAX_PATHS.
            // Neither count is over the limit when added, so the sum fits an int.
            shape = {.height = 1 + std::max(front.height, back.height), .paths = front.paths + back.paths};
        }
        // The height is tested as well as the depth, since a branch measured earlier may now hang
        // lower, under a longer way down.
        if (shape.paths == 0 || shape.paths > MAX_PATHS || shape.height > MAX_TREE_DEPTH)
            Mod_Damaged(model_, "a tree has a cycle or is too large");
        return shape;
    }

    // Members are initialised in the order of declaration, and shapes_ takes its size from nodes_,
    // so nodes_ has to come first.
    const Model& model_;
    std::span<const ClipNode> nodes_;
    std::vector<Shape> shapes_;
};

// The head node is the submodel's to set.
void SetHull(Model& model, int hull, std::span<const ClipNode> nodes)
{
    // Without nodes, lastclipnode becomes -1, from which ReadHeadNode and TreeCheck get a count of
    // 0.
    model.hulls[hull] = {.clipnodes = nodes.data(),
                         .planes = model.planes.data(),
                         .firstclipnode = 0,
                         .lastclipnode = int(nodes.size()) - 1,
                         .clip_mins = hull_boxes[hull].mins,
                         .clip_maxs = hull_boxes[hull].maxs,
                         .available = hull_boxes[hull].available};
}

void ReadBounds(ByteReader& lump, TreeNode& place)
{
    for (Vector3* corner : {&place.mins, &place.maxs})
        *corner = {float(lump.I16()), float(lump.I16()), float(lump.I16())};
}

void ReadLeaf(const Model& model, ByteReader& lump, Leaf& leaf)
{
    leaf.contents = lump.I32();
    // Contents must be negative and fit 16 bits, because Mod_MakeHull0 stores them as a child
    // number, where 0 and above mean a node.
    if (leaf.contents >= 0 || leaf.contents < INT16_MIN)
        Mod_Damaged(model, "bad leaf contents %i", leaf.contents);

    const int row = lump.I32();
    // Only the start of the row is checked. The leaf does not say how long its row is, so the span
    // runs to the end of the visibility data.
    if (row != NO_VISIBILITY && !model.visdata.empty()) {
        Mod_Entry(model, model.visdata, row, "visibility byte");
        leaf.compressed_vis = model.visdata.subspan(row);
    }

    ReadBounds(lump, leaf);
    // Read in a statement of its own, since the order in which a call's arguments are evaluated is
    // not fixed, and the start comes before the count in the file.
    const int first = lump.I16();
    leaf.marksurfaces = Mod_Range(model, model.marksurfaces, first, lump.I16(), "mark surface");
    std::ranges::copy(lump.Bytes(NUM_AMBIENTS), leaf.ambient_sound_level);

    // One such leaf is enough: a face that is also marked by an empty leaf keeps the flag.
    if (leaf.contents != CONTENTS_EMPTY)
        for (Surface* face : leaf.marksurfaces)
            face->flags |= SURF_UNDERWATER;
}

void ReadNode(const Model& model, ByteReader& lump, Node& node)
{
    node.plane = &Mod_Entry(model, model.planes, lump.I32(), "plane");
    // Children from 0 up are nodes, and negative ones count leaves from -1 down: -1 is leaf 0 and
    // -3 is leaf 2. A child may be a node that is not read yet, as the table is already at its
    // full size.
    for (TreeNode*& child : node.children) {
        if (const int number = lump.I16(); number >= 0)
            child = &Mod_Entry(model, model.nodes, number, "node");
        else
            child = &Mod_Entry(model, model.leafs, -1 - number, "leaf");
    }
    ReadBounds(lump, node);
    const int first = lump.U16();
    node.surfaces = Mod_Range(model, model.surfaces, first, lump.U16(), "node face");
}

// Hull 0 is the node tree itself, in the form that traces walk.
void Mod_MakeHull0(Model& model)
{
    const auto child_number = [&](const TreeNode* child) {
        // Nothing is lost in 16 bits: node numbers were read as such, and ReadLeaf limits the
        // contents.
        return int16_t(child->IsLeaf() ? child->contents : &child->AsNode() - model.nodes.data());
    };

    // Clip node n is made from node n, so a head node's number means the same place in both
    // tables.
    const std::span clipnodes = Mod_Alloc<ClipNode>(std::ssize(model.nodes));
    std::ranges::transform(model.nodes, clipnodes.begin(), [&](const Node& node) {
        return ClipNode{.planenum = int32_t(node.plane - model.planes.data()),
                        .children = {child_number(node.children[0]), child_number(node.children[1])}};
    });
    SetHull(model, 0, clipnodes);
}

// The renderer chains the faces of each node that it visits; meeting a face twice would close the chain into a ring.
void Mod_SetParent(const Model& model, TreeNode& place, Node* parent, std::vector<bool>& face_met)
{
    // The recursion has no limit of its own. It must run after TreeCheck, which has refused cycles
    // and trees that are too deep.
    if (place.IsLeaf()) {
        if (Mod_LeafBit(place.AsLeaf(), model) >= MAX_MAP_LEAFS)
            Mod_Damaged(model, "it has more than %i leaves", MAX_MAP_LEAFS);
        place.parent = parent;
        return;
    }

    Node& node = place.AsNode();
    node.parent = parent;

    for (const Surface& face : node.surfaces) {
        const size_t number = &face - model.surfaces.data();
        if (face_met[number])
            Mod_Damaged(model, "a face lies on two nodes");
        face_met[number] = true;
    }
    for (TreeNode* child : node.children)
        Mod_SetParent(model, *child, &node, face_met);
}

} // namespace

void Mod_LoadMarksurfaces(Model& model, ByteReader lump)
{
    model.marksurfaces = Mod_AllocForLump<Surface*>(model, lump, MARKSURFACE_SIZE, __func__);
    for (Surface*& mark : model.marksurfaces) {
        // Too high a number ends in Sys_Error; a negative one passes that test and is refused by
        // Mod_Entry.
        const int face = lump.I16();
        if (face >= std::ssize(model.surfaces))
            Sys_Error("Mod_ParseMarksurfaces: bad surface number");
        mark = &Mod_Entry(model, model.surfaces, face, "marked face");
    }
}

void Mod_LoadLeafs(Model& model, ByteReader lump)
{
    model.leafs = Mod_AllocForLump<Leaf>(model, lump, LEAF_SIZE, __func__);
    for (Leaf& leaf : model.leafs)
        ReadLeaf(model, lump, leaf);

    // Everything that walks the tree counts on this to pass over the one leaf without a visibility bit.
    if (model.leafs.empty() || model.leafs.front().contents != CONTENTS_SOLID)
        Mod_Damaged(model, "its first leaf is not solid");
}

void Mod_LoadNodes(Model& model, ByteReader lump)
{
    model.nodes = Mod_AllocForLump<Node>(model, lump, NODE_SIZE, __func__);
    if (model.nodes.empty())
        Mod_Damaged(model, "it has no nodes");
    for (Node& node : model.nodes)
        ReadNode(model, lump, node);

    // The order matters. The tree is checked in its clip node form, which has the same branches,
    // and only then does Mod_SetParent walk the nodes themselves.
    Mod_MakeHull0(model);
    TreeCheck(model, model.hulls[0]).From(0);
    std::vector<bool> face_met(model.surfaces.size());
    Mod_SetParent(model, model.nodes.front(), nullptr, face_met);
}

void Mod_LoadClipnodes(Model& model, ByteReader lump)
{
    model.clipnodes = Mod_AllocForLump<ClipNode>(model, lump, CLIPNODE_SIZE, __func__);
    for (ClipNode& node : model.clipnodes) {
        // The children are not checked here, but by Mod_CheckSubmodelTrees, which looks at those
        // that a submodel's head node can reach.
        node = {.planenum = lump.I32(), .children = {lump.I16(), lump.I16()}};
        Mod_Entry(model, model.planes, node.planenum, "plane");
    }
    // These hulls share one table of clip nodes, and differ in their boxes and in the head nodes
    // that each submodel gives them.
    for (int hull = 1; hull < MAX_MAP_HULLS; ++hull)
        SetHull(model, hull, model.clipnodes);
}

void Mod_CheckSubmodelTrees(const Model& model)
{
    for (int hull = 0; hull < MAX_MAP_HULLS; ++hull) {
        // One check serves all submodels of a hull, so nodes measured for one are not measured
        // again for the next.
        TreeCheck check(model, model.hulls[hull]);
        for (const SubModel& submodel : model.submodels)
            check.From(submodel.headnode[hull]);
    }
}
