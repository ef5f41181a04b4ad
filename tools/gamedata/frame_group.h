// The single-or-group records that sprite frames, alias frames and alias skins have in common.
#pragma once

#include "gamedata/bytes.h"

namespace gamedata {

// Writes the type word and, for a group, its count. Returns whether it is a group.
inline bool WriteGroupHeader(ByteWriter& file, std::size_t members)
{
    const bool group = members != 1;
    file.Long(group);
    if (group)
        file.Long(int(members));
    return group;
}

// Each member's time is when it ends, counted from the start of the cycle.
inline void WriteGroupTimes(ByteWriter& file, std::size_t members, float interval)
{
    for (std::size_t i = 1; i <= members; ++i)
        file.Float(float(i) * interval);
}

} // namespace gamedata
