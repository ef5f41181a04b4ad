// Which leaves of the world may be seen from which.
#pragma once

#include "gamedata/map/box_tree.h"

namespace gamedata {

// One compressed row for each of the given leaves, in which bit i stands for leaves[i]. A row may hold leaves that
// cannot be seen, but never lacks one that can.
std::vector<Bytes> VisibilityRows(const BoxTree& world, const std::vector<int>& leaves);

} // namespace gamedata
