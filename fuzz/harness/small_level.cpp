/*
 * Builds the map that both Start functions install. SmallLevel() makes the room first and then
 * puts the entities in it; other seeds depend on its names and places, such as the classes
 * "warden" and "door" that Moving() in progs.cpp redefines.
 */
#include "game.h"

namespace fuzz {
namespace {

using gamedata::Box;
using gamedata::MapBuilder;

void BuildRoom(MapBuilder& map)
{
    // Small textures, so that most mutations fall on the structure.
    for (const char* name : {"wall", "sky", "*water", "+0lamp", "+1lamp", "+alamp", "window02_1"})
        map.AddTexture(name, gamedata::Checkerboard(16, 16, 4, 7, name[0] == '+' ? 250 : 40));

    map.Room({{-64, -64, 0}, {96, 64, 96}}, {"wall", "sky", "wall"});
    // The pool lies below the floor, from -32 up to 0, under a quarter of the room's length and
    // width or a little more.
    map.Liquid({{0, -64, -32}, {96, 0, 0}});
    map.Solid({{88, 0, 0}, {96, 64, 96}}, "window02_1");
    map.AddLight({.origin = {0, 0, 64}, .radius = 96, .style = 1});
}

void Populate(MapBuilder& map)
{
    // As the first submodel it is "*1", the name that Signon() and Moving() use. The door and the
    // rotor share it.
    const std::string slab = map.AddSubmodel(Box{{32, 16, 0}, {48, 48, 16}}, "+0lamp");
    map.AddEntity({{"classname", "player_start"}, {"origin", "-40 0 25"}, {"angles", "0 10 0"}});
    map.AddEntity({{"classname", "door"}, {"model", slab}, {"travel", "0 0 40"}});
    map.AddEntity({{"classname", "rotor"}, {"model", slab}, {"origin", "0 0 8"}, {"angular_velocity", "0 90 0"}});
    map.AddEntity({{"classname", "warden"}, {"origin", "64 -32 25"}, {"angle", "180"}});
    map.AddEntity({{"classname", "medkit"}, {"origin", "-8 32 25"}});
    map.AddEntity({{"classname", "torch"}, {"origin", "80 -48 64"}});
}

} // namespace

MapBuilder SmallLevel()
{
    MapBuilder map;
    map.world.emplace_back("message", "A small room");
    BuildRoom(map);
    Populate(map);
    return map;
}

} // namespace fuzz
