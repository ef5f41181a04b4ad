/*
 * Finds the light under a point by following a segment 2048 units down through the world tree,
 * nearest part first. At each plane that the segment crosses, the node's faces are tested at the
 * crossing, and the first whose lightmap covers it gives the answer. The level is the sum of that
 * face's styles at one sample, without blending between samples.
 */
#include "render/light_point.h"

#include "client/client.h"
#include "models/model.h"
#include "render/lightmap_texels.h"
#include "render/lights.h"
#include "render/scene.h"

namespace {

constexpr Vector3 TRACE_DOWN = {0, 0, -2048};

// The sample's place along an axis, when the face's lightmap reaches the point.
std::optional<int> SampleOnAxis(const Surface& surface, int axis, const Vector3& point)
{
    const int64_t texel = int64_t(FloatToInt(R_TextureCoordinate(surface, axis, point))) - surface.texturemins[axis];
    // The far edge counts: a texel equal to the extent divides down to the last sample,
    // R_LightmapSide - 1.
    if (texel < 0 || texel > surface.extents[axis])
        return std::nullopt;
    return int(texel) / LIGHTMAP_SCALE;
}

int LightOfSample(const Surface& surface, int s, int t)
{
    // A face without samples still ends the search, with level 0 and a spot.
    if (!surface.samples)
        return 0;
    const int width = R_LightmapSide(surface, 0), height = R_LightmapSide(surface, 1);
    int sum = 0;
    // Each style has its own width * height block, one after the other. For 3 by 2 samples, slot
    // 1, s 2 and t 1 give (1 * 2 + 1) * 3 + 2 = 11.
    for (int slot = 0; slot < R_LightStyleCount(surface); slot++)
        sum += surface.samples[(slot * height + t) * width + s] * lightstylevalue[surface.styles[slot]];
    return sum / UNIT_LIGHT_STYLE;
}

std::optional<FloorLight> LightOnNode(const Node& node, const Vector3& spot)
{
    for (const Surface& surface : node.surfaces) {
        if (surface.flags & SURF_TILED)
            continue;
        const auto s = SampleOnAxis(surface, 0, spot), t = SampleOnAxis(surface, 1, spot);
        if (s && t)
            return FloorLight{LightOfSample(surface, *s, *t), spot};
    }
    return std::nullopt;
}

std::optional<FloorLight> R_RecursiveLightPoint(const TreeNode& tree, const Vector3& start, const Vector3& end)
{
    if (tree.IsLeaf())
        return std::nullopt;

    const Node& node = tree.AsNode();
    const float front = R_PlaneDistance(start, *node.plane), back = R_PlaneDistance(end, *node.plane);
    const bool side = front < 0;
    // Both ends lie on one side, so the segment can't meet this node's faces.
    if ((back < 0) == side)
        return R_RecursiveLightPoint(*node.children[side], start, end);

    // The ends lie on different sides, so the divisor isn't zero and the fraction stays within 0
    // to 1. Distances of 24 and -8 give 24 / 32 = 0.75.
    const Vector3 crossing = VectorLerp(start, end, front / (front - back));
    if (const auto nearer = R_RecursiveLightPoint(*node.children[side], start, crossing))
        return nearer;
    // The node's faces come after the near half and before the far half; any other order could
    // return a lower floor.
    if (const auto here = LightOnNode(node, crossing))
        return here;
    return R_RecursiveLightPoint(*node.children[!side], crossing, end);
}

} // namespace

FloorLight R_LightPoint(const Vector3& point)
{
    const Model& world = *cl.worldmodel;
    if (world.lightdata.empty())
        return {255, std::nullopt};
    // Where nothing is hit, the level is 0 and there is no spot.
    return R_RecursiveLightPoint(world.nodes[0], point, point + TRACE_DOWN).value_or(FloorLight{});
}
