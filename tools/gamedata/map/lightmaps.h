// The light that falls on a face, sampled every 16 texels.
#pragma once

#include "gamedata/map/faces.h"

namespace gamedata {

constexpr int MAX_FACE_STYLES = 4;

// The samples of each light style that reaches the face.
using Lightmaps = std::map<int, Bytes>;

// The face lies at `origin` in the world, which alone casts shadows.
Lightmaps LightFace(const Face& face, const Vector3& origin, const BoxTree& world, const Lighting& lighting);

} // namespace gamedata
