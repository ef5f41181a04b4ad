// Which leaf of a map holds a point, and which leaves can be seen from there.

#include "foundation/system.h"
#include "models/model.h"

#include <algorithm>

namespace {

constexpr VisRow vis_all = [] {
    VisRow row{};
    row.fill(0xff);
    return row;
}();

VisRow vis_row;

// A zero byte is followed by the number of zero bytes that it stands for. Damaged data leaves the rest hidden.
void Mod_DecompressVis(std::span<const uint8_t> compressed, std::span<uint8_t> row)
{
    std::ranges::fill(row, 0);
    size_t out = 0;
    for (size_t in = 0; in < compressed.size() && out < row.size(); ++in) {
        if (compressed[in] != 0)
            row[out++] = compressed[in];
        else if (++in < compressed.size())
            out += compressed[in];
    }
}

} // namespace

Leaf& Mod_PointInLeaf(const Vector3& point, const Model* model)
{
    if (!model || model->nodes.empty())
        Sys_Error("Mod_PointInLeaf: bad model");

    TreeNode* place = &model->nodes.front();
    while (!place->IsLeaf()) {
        const Node& node = place->AsNode();
        const bool in_front = DotProduct(node.plane->normal, point) - node.plane->dist > 0;
        place = node.children[in_front ? 0 : 1];
    }
    return place->AsLeaf();
}

const VisRow& Mod_LeafPVS(const Leaf& leaf, const Model& model)
{
    if (&leaf == model.leafs.data() || leaf.compressed_vis.empty())
        return vis_all;
    Mod_DecompressVis(leaf.compressed_vis, std::span(vis_row).first(Mod_VisRowBytes(model)));
    return vis_row;
}
