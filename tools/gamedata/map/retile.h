// Covers the ground of many small rectangles with few large ones.
#pragma once

#include "gamedata/box.h"

#include <span>
#include <vector>

namespace gamedata {

// The rectangles lie on one plane across `flat_axis`. None overlaps another, before or after.
std::vector<Box> Retile(std::span<const Box> rectangles, int flat_axis);

} // namespace gamedata
