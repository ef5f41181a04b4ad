// A map of the sample game: the map builder, with the game's furnishings and entities.
#pragma once

#include "gamedata/map_builder.h"
#include "gamedata/pack.h"
#include "samplegame/vocabulary.h"

using gamedata::Box;
using gamedata::Finish;

constexpr float EAST = 0, NORTH = 90, WEST = 180, SOUTH = 270;

// The box itself for side 1, and its mirror image across y = 0 for side -1.
Box OnSide(float side, const Box& box);
constexpr float BOTH_SIDES[] = {1, -1};

class Level : public gamedata::MapBuilder {
public:
    Level(std::string name, const char* title);

    // Steps of 16 units that fill the box, climbing towards the given compass direction.
    void Stairs(const Box& box, float climbing, const Finish& finish);
    void Column(const Vector3& foot, float height, const char* shaft, const char* ends);
    void Torch(const Vector3& on_wall, float facing, int style = STYLE_STEADY);
    void CeilingLamp(const Vector3& on_ceiling, float level, int style = STYLE_STEADY);

    // A glowing gateway, 96 wide and 112 high, in a wall to the east. Returns the box that sets it off.
    Box Gateway(const Vector3& threshold);

    // Things that stand are placed by the spot of floor under them.
    void Place(const char* classname, const Vector3& floor, float yaw = EAST, gamedata::MapEntity keys = {});
    void Warden(const Vector3& floor, float yaw);
    void Zone(const char* classname, const Box& box, gamedata::MapEntity keys = {});
    void Door(const Box& closed, const Vector3& travel);
    void Lift(const Box& lowered, float rise);
    void Rotor(const Vector3& pivot, float degrees_per_second, std::vector<gamedata::Brush> parts);
    void Viewpoint(const Vector3& eye, const Vector3& angles); // for the intermission

    // Names a region for team chat. Where regions overlap, the one named first counts.
    void Region(const char* title, const Box& box);

    void AddTo(gamedata::Pack& pack) const;

private:
    std::string name, regions;
};
