/*
 * Turns furnishings such as stairs, torches, gateways and lifts into the solids, lights and
 * entities of the map builder. The constructor sets the title and adds the textures, and the other
 * methods then add to the map in the order they are called. Moving parts go through AddSubmodel
 * first, because the entity has to carry the name it returns. Regions collect as lines of text on
 * the side, and AddTo finally builds the map and puts both into the pack under the level's name.
 */
#include "samplegame/maps/level.h"

#include "samplegame/maps/textures.h"

#include <cstdio>

using gamedata::MapEntity;
using gamedata::ToText;

namespace {

constexpr float STEP_HEIGHT = 16;
constexpr const char* NOT_IN_DEATHMATCH = "2048";

// Meant for the four compass directions. Rounding turns the tiny remainder of cos(90°) into an
// exact 0, which Stairs relies on to pick its axis. A diagonal would give {1, 1}, which is not of
// unit length.
Vector3 Heading(float yaw)
{
    const double angle = DegreesToRadians(yaw);
    return {float(std::lround(std::cos(angle))), float(std::lround(std::sin(angle))), 0};
}

// A box with a square footprint, between two heights above a point.
Box Upright(const Vector3& center, float half_width, float bottom, float top)
{
    return Box{{-half_width, -half_width, bottom}, {half_width, half_width, top}}.Moved(center);
}

} // namespace

Box OnSide(float side, const Box& box)
{
    // Negating y swaps the two ends, so they are exchanged to keep mins below maxs: 336 to 384
    // becomes -384 to -336.
    return side > 0 ? box : Box{{box.mins.x, -box.maxs.y, box.mins.z}, {box.maxs.x, -box.mins.y, box.maxs.z}};
}

Level::Level(std::string name, const char* title) : name(std::move(name))
{
    world.emplace_back("message", title);
    AddTextures(*this);
}

// Each step is the whole box pushed along by i depths and clipped to the box, so it runs from its
// own front edge to the far end and carries the steps above it. A flight 128 long and 64 high gets
// four steps 32 deep, and step 2 covers the last 64 units from height 32 to 48. The height should
// be a multiple of 16, as a remainder is left unfilled.
void Level::Stairs(const Box& box, float climbing, const Finish& finish)
{
    const Vector3 heading = Heading(climbing);
    const int axis = heading.x != 0 ? 0 : 1;
    const int steps = int(box.Size().z / STEP_HEIGHT);
    const float depth = box.Size()[axis] / float(steps);
    for (int i = 0; i < steps; ++i) {
        Box step = box.Intersection(box.Moved(heading * (depth * float(i))));
        step.mins.z = box.mins.z + STEP_HEIGHT * float(i);
        step.maxs.z = step.mins.z + STEP_HEIGHT;
        Solid(step, finish);
    }
}

void Level::Column(const Vector3& foot, float height, const char* shaft, const char* ends)
{
    Solid(Upright(foot, 16, 0, height), shaft);
    Solid(Upright(foot, 22, 0, 16), ends);
    Solid(Upright(foot, 22, height - 16, height), ends);
}

void Level::Torch(const Vector3& on_wall, float facing, int style)
{
    // The given point lies on the wall at the height of the bowl's rim. The bowl is 16 wide and
    // centred 8 out, so it just touches the wall.
    const Vector3 bowl = on_wall + Heading(facing) * 8;
    Solid(Upright(on_wall + Heading(facing) * 4, 4, -16, -6), "bronze");
    Solid(Upright(bowl, 8, -6, 0), "bronze");
    AddEntity({{"classname", "torch"}, {"origin", ToText(bowl)}});
    AddLight({bowl + Heading(facing) * 16 + Vector3{0, 0, 16}, 130, 288, style});
}

void Level::CeilingLamp(const Vector3& on_ceiling, float level, int style)
{
    Panel(Upright(on_ceiling, 16, -4, 0), {"bronze", "bronze", "lamp"});
    // Hangs the light well below the 4-unit fixture, so that the fixture does not enclose it.
    AddLight({on_ceiling - Vector3{0, 0, 40}, level, 416, style});
}

// Built for an opening to the east only. The frame and posts are added first, then the recess is
// cut through them and closed by the portal at its back. The returned box is the last 16 units
// before the portal, so a player must walk 32 units in to set it off.
Box Level::Gateway(const Vector3& threshold)
{
    const auto at = [&](const Box& box) { return box.Moved(threshold); };
    Panel(at({{-8, -64, 0}, {0, 64, 128}}), "bronze");
    for (const float side : BOTH_SIDES)
        Panel(at(OnSide(side, {{-12, 48, 0}, {0, 64, 128}})), {"+0beacon", "bronze", "bronze"});
    Room(at({{-8, -48, 0}, {48, 48, 112}}), "bronze");
    Solid(at({{48, -48, 0}, {56, 48, 112}}), "*portal");
    AddLight({threshold + Vector3{-32, 0, 64}, 110, 256, STYLE_PULSE});
    return at({{32, -48, 0}, {48, 48, 112}});
}

void Level::Place(const char* classname, const Vector3& floor, float yaw, MapEntity keys)
{
    // Inserted in front, so the classname leads and the caller's own keys follow. The origin is
    // raised because a standing entity's origin lies above its feet.
    keys.insert(keys.begin(), {{"classname", classname},
                               {"origin", ToText(floor + Vector3{0, 0, STANDING_HEIGHT})},
                               {"angles", ToText({0, yaw, 0})}});
    AddEntity(std::move(keys));
}

void Level::Warden(const Vector3& floor, float yaw)
{
    Place("warden", floor, yaw, {{"spawn_flags", NOT_IN_DEATHMATCH}});
}

void Level::Zone(const char* classname, const Box& box, MapEntity keys)
{
    keys.insert(keys.begin(), {{"classname", classname}, {"mins", ToText(box.mins)}, {"maxs", ToText(box.maxs)}});
    AddEntity(std::move(keys));
}

void Level::Door(const Box& closed, const Vector3& travel)
{
    const std::string model = AddSubmodel(closed, {"door", "bronze", "bronze"});
    AddEntity({{"classname", "door"}, {"model", model}, {"travel", ToText(travel)}});
}

void Level::Lift(const Box& lowered, float rise)
{
    // The piston is lit where it can be seen, which is raised.
    Box piston = lowered.Grown(-16);
    // Shrinking by 16 was meant for the sides, so both heights are set anew. The piston is as long
    // as the rise: it is hidden below the floor while the lift is down and fills the gap under the
    // platform when it is up.
    piston.mins.z = lowered.mins.z - rise;
    piston.maxs.z = lowered.mins.z;
    const Vector3 travel = {0, 0, rise};
    const std::string model = AddSubmodel({{piston, "bronze"}, {lowered, {"hazard", "tread", "bronze"}}}, travel);
    AddEntity({{"classname", "lift"}, {"model", model}, {"travel", ToText(travel)}});
}

void Level::Rotor(const Vector3& pivot, float degrees_per_second, std::vector<gamedata::Brush> parts)
{
    for (gamedata::Brush& part : parts)
        part.anchored = true;
    AddEntity({{"classname", "rotor"},
               {"model", AddSubmodel(std::move(parts), pivot)},
               {"origin", ToText(pivot)},
               {"angular_velocity", ToText({0, degrees_per_second, 0})}});
}

void Level::Viewpoint(const Vector3& eye, const Vector3& angles)
{
    AddEntity({{"classname", "viewpoint"}, {"origin", ToText(eye)}, {"angles", ToText(angles)}});
}

void Level::Region(const char* title, const Box& box)
{
    char line[128];
    // The line must fit in 127 characters with its closing quote and newline, since snprintf cuts
    // off what is beyond. Lines keep the order of the calls, which decides overlaps.
    std::snprintf(line, sizeof line, "%g,%g,%g,%g,%g,%g,\"%s\"\n", box.mins.x, box.mins.y, box.mins.z, box.maxs.x,
                  box.maxs.y, box.maxs.z, title);
    regions += line;
}

void Level::AddTo(gamedata::Pack& pack) const
{
    pack.Add("maps/" + name + ".bsp", Build()).Add("locs/" + name + ".loc", regions);
}
