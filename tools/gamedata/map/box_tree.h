// The partition of space that a list of brushes makes: a binary tree of axis-aligned cuts.
#pragma once

#include "gamedata/map_builder.h"

namespace gamedata {

constexpr bool IsOpaque(Contents contents)
{
    return contents == Contents::Solid || contents == Contents::Sky;
}

class BoxTree {
public:
    // Whether space of the same contents is still cut where one brush ends and the next begins.
    enum Detail { BY_BRUSH, BY_CONTENTS };

    static constexpr int NO_BRUSH = -1;

    struct Cell {
        bool IsLeaf() const { return axis < 0; }

        Box box;
        int parent = -1;
        int axis = -1;
        float distance = 0;
        int children[2] = {}; // above and below the cut
        int brush = NO_BRUSH; // of a leaf: the last one painted there
        Contents contents = Contents::Empty;
    };

    // Where a leaf meets a neighbour.
    struct Border {
        int neighbour;
        int axis;
        bool above; // the neighbour lies on the greater side
        Box rectangle;
    };

    struct Hit {
        float fraction = 1;
        Contents contents = Contents::Empty; // stays Empty when nothing opaque is in the way
    };

    BoxTree(std::vector<Brush> brushes, Contents background, Detail detail);

    // The tree in which a point collides as a box of the given extent does in this one.
    BoxTree ClippingHull(const Box& mover) const;

    std::vector<Border> BordersOf(int leaf) const;
    Hit Trace(const Vector3& from, const Vector3& to) const;

    std::vector<Brush> brushes;
    Box extent;              // of the brushes
    std::vector<Cell> cells; // the root first, and every parent before its children

private:
    int Divide(const Box& box, int parent, int beneath, const std::vector<int>& candidates);
    void ChooseCut(Cell& cell, const std::vector<int>& crossing) const;
    void FindLeaves(int index, const Box& box, std::vector<int>& leaves) const;
    Contents ContentsOf(int brush) const { return brush == NO_BRUSH ? background : brushes[brush].contents; }

    Contents background;
    Detail detail;
};

} // namespace gamedata
