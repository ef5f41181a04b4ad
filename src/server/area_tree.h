// The tree of areas that tells which entities are near a box. Entities enter it through SV_LinkEdict.
#pragma once

#include "progs/edict.h"

#include <cstddef>

struct Box {
    Vector3 mins, maxs;

    // A shared face counts. The innermost test of every trace: `|` spares it six branches that cannot be predicted.
    bool Touches(const Box& other) const
    {
        return !((mins.x > other.maxs.x) | (mins.y > other.maxs.y) | (mins.z > other.maxs.z) | (maxs.x < other.mins.x) |
                 (maxs.y < other.mins.y) | (maxs.z < other.mins.z));
    }
};

inline Box WorldBox(const Edict& edict)
{
    return {edict.fields.abs_min, edict.fields.abs_max};
}

// An entity is listed at the deepest node whose region holds its whole box.
struct AreaNode {
    int axis; // of the split; -1 in a leaf
    float dist;
    AreaNode* children[2]; // at or above dist, below it
    Link trigger_edicts;
    Link solid_edicts;

    bool IsLeaf() const { return axis < 0; }
};

const AreaNode& SV_TopAreaNode();

inline Edict& EdictOfLink(Link& area)
{
    return *reinterpret_cast<Edict*>(reinterpret_cast<std::byte*>(&area) - offsetof(Edict, area));
}
