/*
 * Cuts space into a binary tree of boxes from an ordered list of brushes, in which later brushes
 * hide earlier ones, and answers questions about the result. The constructor starts Divide, which
 * recurses and lets ChooseCut pick each plane from the sides of the brushes that still cross a
 * cell. BordersOf and Trace then only read the finished cells. ClippingHull grows the opaque
 * leaves by the extent of a mover and builds a second tree from them, so that a moving box can be
 * traced as a point.
 */
#include "gamedata/map/box_tree.h"

#include <climits>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace gamedata {
namespace {

// Background kept around the brushes: more than the largest clipping hull grows them by.
constexpr float MARGIN = 128;

// Thinner than any brush.
constexpr float SKIN = 1.0f / 64;

// How many brushes of imbalance a cut may cost in order to spare one brush from being split, or to lie on one's side.
constexpr int SPLIT_COST = 6;
constexpr int FLUSH_GAIN = 3;

constexpr int MAX_DEPTH = 128;

} // namespace

BoxTree::BoxTree(std::vector<Brush> painted, Contents background, Detail detail)
    : brushes(std::move(painted)), extent(Box::Nothing()), background(background), detail(detail)
{
    if (brushes.empty())
        throw std::invalid_argument("a map model needs a box");

    std::vector<int> all;
    for (const Brush& brush : brushes) {
        if (!brush.box.Overlaps(brush.box))
            throw std::invalid_argument("box without volume at " + ToText(brush.box.mins));
        extent.Include(brush.box);
        all.push_back(int(all.size()));
    }
    Divide(extent.Grown(MARGIN), -1, NO_BRUSH, all);
}

int BoxTree::Divide(const Box& box, int parent, int beneath, const std::vector<int>& candidates)
{
    // A brush that covers the whole cell hides all earlier ones.
    std::vector<int> crossing;
    // Candidates stay in painting order, so the last covering brush wins. A brush that merely
    // crosses the cell is kept only if no later one covers the cell.
    for (const int brush : candidates) {
        if (brushes[brush].box.Contains(box)) {
            beneath = brush;
            crossing.clear();
        } else if (brushes[brush].box.Overlaps(box)) {
            crossing.push_back(brush);
        }
    }

    const int index = int(cells.size());
    cells.push_back({.box = box, .parent = parent, .brush = beneath, .contents = ContentsOf(beneath)});

    // The root is always cut, because a map's trees start at a node.
    const auto shows = [&](int brush) { return detail == BY_BRUSH || ContentsOf(brush) != ContentsOf(beneath); };
    if (parent >= 0 && std::none_of(crossing.begin(), crossing.end(), shows))
        return index;

    // There is a cut to find: a crossing brush overlaps the cell without containing it, so at
    // least one of its sides lies strictly inside.
    ChooseCut(cells[index], crossing);
    Box above = box, below = box;
    above.mins[cells[index].axis] = below.maxs[cells[index].axis] = cells[index].distance;
    const int upper = Divide(above, index, beneath, crossing);
    const int lower = Divide(below, index, beneath, crossing);
    // The children are stored by index after both calls, since the recursion grows the vector and
    // would leave a reference to this cell dangling.
    cells[index].children[0] = upper;
    cells[index].children[1] = lower;
    return index;
}

void BoxTree::ChooseCut(Cell& cell, const std::vector<int>& crossing) const
{
    int lowest_cost = INT_MAX;
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<std::pair<float, float>> spans;
        std::set<float> cuts;
        for (const int brush : crossing) {
            spans.emplace_back(brushes[brush].box.mins[axis], brushes[brush].box.maxs[axis]);
            cuts.insert({spans.back().first, spans.back().second});
        }
        for (const float cut : cuts) {
            if (cut <= cell.box.mins[axis] || cut >= cell.box.maxs[axis])
                continue;
            // In a cell from 0 to 128 with spans 0..64, 64..128 and 32..96, the cut at 64 costs 6
            // for the split span, less 3 for each of the two flush ones, and is balanced: 0 in
            // all. The cut at 32 costs 6 - 3 + 2 = 5.
            int balance = 0, cost = 0;
            for (const auto& [low, high] : spans) {
                balance += (low >= cut) - (high <= cut);
                cost += SPLIT_COST * (low < cut && cut < high) - FLUSH_GAIN * (low == cut || high == cut);
            }
            cost += std::abs(balance);
            // On a tie the earlier axis and the lower cut stay, so the same brushes give the same
            // tree.
            if (cost < lowest_cost) {
                lowest_cost = cost;
                cell.axis = axis;
                cell.distance = cut;
            }
        }
    }
}

BoxTree BoxTree::ClippingHull(const Box& mover) const
{
    // Rock is hollowed out first, so that what the grown solids leave of the hollow is the open space.
    std::vector<Brush> grown;
    if (IsOpaque(background))
        grown.push_back({.box = extent, .contents = Contents::Empty});
    // The mover's extent is subtracted crosswise: if it reaches 24 below its origin, a floor with
    // its top at 0 grows to 24, the height at which the origin comes to rest.
    for (const Cell& cell : cells)
        if (cell.IsLeaf() && IsOpaque(cell.contents))
            grown.push_back({{cell.box.mins - mover.maxs, cell.box.maxs - mover.mins}});
    return {std::move(grown), background, BY_CONTENTS};
}

void BoxTree::FindLeaves(int index, const Box& box, std::vector<int>& leaves) const
{
    const Cell& cell = cells[index];
    if (!cell.box.Overlaps(box))
        return;
    if (cell.IsLeaf()) {
        leaves.push_back(index);
        return;
    }
    for (const int child : cell.children)
        FindLeaves(child, box, leaves);
}

std::vector<BoxTree::Border> BoxTree::BordersOf(int leaf) const
{
    const Box& box = cells[leaf].box;
    std::vector<Border> borders;
    for (int axis = 0; axis < 3; ++axis) {
        for (const bool above : {false, true}) {
            Box beyond = box;
            // A slab just outside one side of the leaf finds whatever touches that side. At the
            // outer edge of the tree it meets no cell and yields no border.
            beyond.mins[axis] = above ? box.maxs[axis] : box.mins[axis] - SKIN;
            beyond.maxs[axis] = beyond.mins[axis] + SKIN;

            std::vector<int> neighbours;
            FindLeaves(0, beyond, neighbours);
            for (const int neighbour : neighbours)
                borders.push_back({neighbour, axis, above, box.Intersection(cells[neighbour].box)});
        }
    }
    return borders;
}

BoxTree::Hit BoxTree::Trace(const Vector3& from, const Vector3& to) const
{
    struct Stretch {
        int cell;
        float start, end;
    };
    Stretch waiting[MAX_DEPTH];
    int count = 0;
    const float origin[] = {from.x, from.y, from.z};
    const float step[] = {to.x - from.x, to.y - from.y, to.z - from.z};

    // The nearer part of the segment is followed first and the farther one waits on the stack, so
    // the first opaque leaf reached is the nearest. A trace that starts in one returns fraction 0.
    for (Stretch now = {0, 0, 1};;) {
        const Cell& cell = cells[now.cell];
        if (cell.IsLeaf()) {
            if (IsOpaque(cell.contents))
                return {now.start, cell.contents};
            if (count == 0)
                return {};
            now = waiting[--count];
            continue;
        }

        const float height = origin[cell.axis] - cell.distance;
        const bool starts_below = height + step[cell.axis] * now.start < 0;
        const bool ends_below = height + step[cell.axis] * now.end < 0;
        now.cell = cell.children[starts_below];
        if (starts_below != ends_below) {
            if (count == MAX_DEPTH)
                throw std::length_error("map tree too deep");
            // From 0 to 100 with a cut at 25, height is -25 and step 100, so the parts meet at
            // 0.25. The step can't be 0 here, as the ends lie on different sides.
            const float crossing = -height / step[cell.axis];
            waiting[count++] = {cell.children[ends_below], crossing, now.end};
            now.end = crossing;
        }
    }
}

} // namespace gamedata
