// A line of sight never turns back along any axis. So whatever a leaf sees, it reaches by stepping from neighbour to
// neighbour with one fixed sense on each axis; trying all eight choices of senses finds it.
#include "gamedata/map/visibility.h"

#include <bitset>
#include <optional>

namespace gamedata {
namespace {

constexpr int MAX_VISIBLE_LEAVES = 8192;
constexpr int OCTANTS = 8;

using LeafSet = std::bitset<MAX_VISIBLE_LEAVES>;

struct Opening {
    int leaf; // its place in the row
    int axis;
    bool above;
};

using Openings = std::vector<std::vector<Opening>>;

Openings FindOpenings(const BoxTree& world, const std::vector<int>& leaves)
{
    std::vector<int> places(world.cells.size());
    for (int i = 0; i < std::ssize(leaves); ++i)
        places[leaves[i]] = i;

    Openings openings(leaves.size());
    for (int i = 0; i < std::ssize(leaves); ++i)
        for (const BoxTree::Border& border : world.BordersOf(leaves[i]))
            if (!IsOpaque(world.cells[border.neighbour].contents))
                openings[i].push_back({places[border.neighbour], border.axis, border.above});
    return openings;
}

// Steps with fixed senses never lead in a circle, since every one crosses a cut of the tree for good.
const LeafSet& Reach(int leaf, int octant, const Openings& openings, std::vector<std::optional<LeafSet>>& known)
{
    if (!known[leaf]) {
        LeafSet& reached = known[leaf].emplace().set(leaf);
        for (const Opening& opening : openings[leaf])
            if (opening.above == bool(octant >> opening.axis & 1))
                reached |= Reach(opening.leaf, octant, openings, known);
    }
    return *known[leaf];
}

// A zero byte is followed by the length of its run.
Bytes Compress(const LeafSet& visible, int leaves)
{
    Bytes row;
    int run = 0;
    for (int first = 0; first < leaves; first += 8) {
        std::uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit)
            bits |= visible[first + bit] << bit;

        if (bits != 0) {
            row.push_back(bits);
            run = 0;
        } else if (run % UINT8_MAX == 0) {
            row.insert(row.end(), {0, 1});
            run = 1;
        } else {
            row.back() = std::uint8_t(++run);
        }
    }
    return row;
}

} // namespace

std::vector<Bytes> VisibilityRows(const BoxTree& world, const std::vector<int>& leaves)
{
    const int count = int(leaves.size());
    const Openings openings = FindOpenings(world, leaves);

    std::vector<LeafSet> visible(count);
    for (int octant = 0; octant < OCTANTS; ++octant) {
        std::vector<std::optional<LeafSet>> known(count);
        for (int leaf = 0; leaf < count; ++leaf)
            visible[leaf] |= Reach(leaf, octant, openings, known);
    }

    std::vector<Bytes> rows;
    rows.reserve(count);
    for (const LeafSet& set : visible)
        rows.push_back(Compress(set, count));
    return rows;
}

} // namespace gamedata
