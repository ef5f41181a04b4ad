// A level made to measure on a dedicated server, with game logic that does next to nothing.
#pragma once

#include "gamedata/map_builder.h"
#include "gamedata/progs_assembler.h"
#include "server/entity_kinds.h"
#include "support/engine.h"

namespace support {

constexpr gamedata::Box PLAYER_BOX = {{-16, -16, -24}, {16, 16, 32}};
constexpr float SKIN = 0.03125f;      // the gap that a move leaves to what stopped it
constexpr float STANDING = 24 + SKIN; // the height of a player's origin over the floor

// 2048 units square around the origin, 512 high, the floor at 0.
gamedata::MapBuilder Hall();

// Players spawn at the origin, standing. Entities of class "brush" become pushers. The function "note" counts its
// calls in self.frags, and leaves `other` in self.aim_entity and `time` in self.teleport_time.
gamedata::ProgsAssembler ArenaProgs();

// Boots the server, and starts the map under the name "arena".
void StartArena(const gamedata::MapBuilder& map = Hall(), const gamedata::ProgsAssembler& progs = ArenaProgs(),
                int players = 4, const Arguments& arguments = {});

struct Thing {
    Vector3 origin{};
    gamedata::Box box = PLAYER_BOX;
    int solid = SOLID_BBOX;
    int move_type = MOVETYPE_NONE;
    int flags = 0;
    Vector3 velocity{};
};

// A new, visible entity, linked into the world.
Edict& Spawn(const Thing& thing);
void Place(Edict& edict, const Vector3& origin);

// Adds a "brush" entity to the map; once that runs, Brush finds it by the order of adding, from 1.
void AddBrush(gamedata::MapBuilder& map, const gamedata::Box& box);
Edict& Brush(int number);

} // namespace support
