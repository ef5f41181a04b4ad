// The visible rectangles of a map model, and how textures lie on them.
#pragma once

#include "gamedata/map/box_tree.h"

#include <array>
#include <set>

namespace gamedata {

// One texture coordinate: a world axis, perhaps reversed, at one texel to the unit.
struct TextureAxis {
    float Of(const Vector3& point) const { return sign * point[axis] + offset; }
    float WorldAt(float texel) const { return (texel - offset) * sign; }

    bool operator==(const TextureAxis&) const = default;

    int axis;
    float sign;
    float offset = 0;
};

struct Face {
    bool HasLightmap() const { return !texture.starts_with('*') && !texture.starts_with("sky"); }
    Vector3 Normal() const;
    std::array<Vector3, 4> Corners() const; // clockwise, seen from the front

    Box rectangle;
    int axis;
    bool looks_down;         // along the negative axis
    int node;                // the cell on whose cut it lies
    std::vector<int> leaves; // the cells that it is seen from
    std::string texture;
    std::array<TextureAxis, 2> mapping;
};

// As few as the tree's cuts allow, small enough for a lightmap each, and ordered by node.
std::vector<Face> FindFaces(const BoxTree& tree);

// Knows the corners of all faces. A face's outline includes those of its neighbours that lie on its edges, or the
// rasteriser would leave sparkling cracks there.
class Outliner {
public:
    explicit Outliner(const std::vector<Face>& faces);

    std::vector<Vector3> Outline(const Face& face) const;

private:
    using Line = std::tuple<int, float, float>;
    static Line LineThrough(const Vector3& point, int axis);

    std::map<Line, std::set<float>> stops;
};

} // namespace gamedata
