// Axis-aligned boxes, of which maps and simple models are made.
#pragma once

#include "foundation/math.h"

#include <algorithm>
#include <limits>

namespace gamedata {

struct Box {
    // The box that holds nothing yet, for Include to widen.
    static Box Nothing()
    {
        constexpr float huge = std::numeric_limits<float>::max();
        return {{huge, huge, huge}, {-huge, -huge, -huge}};
    }

    // Widens this box to hold the other as well. Including Nothing() changes nothing, as its
    // extremes lose every comparison.
    void Include(const Box& other)
    {
        for (int axis = 0; axis < 3; ++axis) {
            mins[axis] = std::min(mins[axis], other.mins[axis]);
            maxs[axis] = std::max(maxs[axis], other.maxs[axis]);
        }
    }

    // Works on its own copy of the other box. Where the boxes lie apart, mins ends up above maxs:
    // 0 to 2 with 5 to 7 gives 5 to 2. Overlaps tells beforehand whether a real box results.
    Box Intersection(Box other) const
    {
        for (int axis = 0; axis < 3; ++axis) {
            other.mins[axis] = std::max(mins[axis], other.mins[axis]);
            other.maxs[axis] = std::min(maxs[axis], other.maxs[axis]);
        }
        return other;
    }

    // Boxes that merely touch do not overlap.
    bool Overlaps(const Box& other) const
    {
        return mins.x < other.maxs.x && other.mins.x < maxs.x && mins.y < other.maxs.y && other.mins.y < maxs.y &&
               mins.z < other.maxs.z && other.mins.z < maxs.z;
    }

    // Shared faces are allowed, so a box contains itself.
    bool Contains(const Box& other) const
    {
        return mins.x <= other.mins.x && other.maxs.x <= maxs.x && mins.y <= other.mins.y && other.maxs.y <= maxs.y &&
               mins.z <= other.mins.z && other.maxs.z <= maxs.z;
    }

    // Clamps each coordinate to the box; a point inside comes back unchanged.
    Vector3 Nearest(Vector3 point) const
    {
        for (int axis = 0; axis < 3; ++axis)
            point[axis] = std::min(std::max(point[axis], mins[axis]), maxs[axis]);
        return point;
    }

    Box Moved(const Vector3& by) const { return {mins + by, maxs + by}; }
    // Every side moves by the full amount, so growing by 3 adds 6 to each dimension.
    Box Grown(float by) const { return {mins - Vector3{by, by, by}, maxs + Vector3{by, by, by}}; }
    Vector3 Size() const { return maxs - mins; }
    Vector3 Center() const { return (mins + maxs) * 0.5f; }

    Vector3 mins, maxs;
};

} // namespace gamedata
