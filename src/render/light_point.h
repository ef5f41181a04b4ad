// The light at a point, taken from the lightmap of the floor beneath it.
#pragma once

#include "foundation/math.h"

#include <optional>

struct FloorLight {
    int level;                        // 255 for a full sample in a style of normal brightness; may exceed 0..255
    std::optional<Vector3> lightspot; // where it was taken; nothing when no lit face lies below
};

FloorLight R_LightPoint(const Vector3& point);
