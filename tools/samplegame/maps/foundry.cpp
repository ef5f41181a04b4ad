// The second map: a casting hall split by a channel of lava. Its exit, on the balcony, leads back to the first.
#include "samplegame/contents.h"
#include "samplegame/maps/level.h"

using gamedata::Contents;

namespace {

constexpr Box LOBBY = {{-128, -128, 0}, {192, 128, 160}};
constexpr Box HALL = {{224, -384, 0}, {1248, 384, 352}};
constexpr Box CHANNEL = {{544, -384, -16}, {800, 384, 0}}; // shallow enough to step out of
constexpr Vector3 TURNTABLE = {672, 0, 0};
constexpr Box BALCONY = {{1088, -384, 112}, {1248, 384, 128}};
constexpr Vector3 EXIT = {1248, 0, 128};

const Finish WORKS = {"firebrick", "iron", "tread"};
const Finish DECK = {"hazard", "tread", "iron"};

void BuildLobby(Level& level)
{
    level.Room(LOBBY, {"iron", "iron", "tread"});
    // The wall between lobby and hall is 32 thick, from x = 192 to 224. This block sticks out 4
    // units on both sides, and the Room below then cuts the doorway through it, leaving a frame 8
    // units wide. In the other order the block would fill the doorway.
    level.Solid({{188, -104, 0}, {228, 104, 152}}, "hazard");
    level.Room({{188, -96, 0}, {228, 96, 144}}, {"iron", "iron", "tread"});
    level.CeilingLamp({32, 0, 160}, 130, STYLE_FLICKER);
    level.Panel({{-128, 64, 0}, {-64, 128, 64}}, "crate");
    level.Place("rockets", {128, -88, 0});
}

void BuildRoof(Level& level)
{
    for (const float x : {448.0f, 896.0f}) {
        // The beam hangs 48 units below the ceiling, and its underside at 304 is the height of the
        // columns that carry it.
        level.Solid({{x - 16, -384, 304}, {x + 16, 384, 352}}, "iron");
        for (const float side : BOTH_SIDES)
            level.Column({x, 208 * side, 0}, 304, "iron", "hazard");
    }
    // Three skylights over the channel, each 128 long with 48 between them: -240 to -112, -64 to
    // 64 and 112 to 240. The Room cuts through the ceiling and the Sky closes the hole above it.
    for (const float y : {-240.0f, -64.0f, 112.0f}) {
        level.Room({{544, y, 352}, {800, y + 128, 368}}, "iron");
        level.Sky({{544, y, 368}, {800, y + 128, 384}});
    }
    for (const float side : BOTH_SIDES)
        for (const float x : {336.0f, 1056.0f})
            level.CeilingLamp({x, 176 * side, 352}, 130);
}

// A furnace at each end of the channel pours into it.
void BuildFurnace(Level& level, float side)
{
    // Solids first, then the mouth cut into them, then its lava. The boxes are written for the
    // north end, and OnSide mirrors them for the south.
    level.Solid(OnSide(side, {{560, 336, -16}, {784, 384, 224}}), "iron");
    level.Solid(OnSide(side, {{608, 352, 224}, {736, 384, 352}}), "firebrick");
    level.Solid(OnSide(side, {{556, 332, 192}, {788, 384, 208}}), "hazard");
    level.Room(OnSide(side, {{608, 336, -16}, {736, 368, 160}}), "firebrick");
    // The bed at -16 and the surface at -6 equal those of the channel, so the two bodies of lava
    // join without a step.
    level.Liquid(OnSide(side, {{608, 336, -16}, {736, 368, -6}}), "*lava", "firebrick", Contents::Lava);
    // A solid sheet that only looks like lava, standing against the back of the mouth as the
    // pouring stream.
    level.Solid(OnSide(side, {{624, 356, -16}, {720, 368, 160}}), "*lava");
    level.AddLight({{672, 288 * side, 72}, 150, 416, STYLE_FLICKER});
    level.AddLight({{672, 176 * side, 24}, 130, 384});
}

void BuildChannel(Level& level)
{
    // Reaches 16 units past the channel on both long sides, so a striped rim is left once the
    // channel is cut out of it.
    level.Solid({{528, -384, -16}, {816, 384, 0}}, "hazard");
    level.Room(CHANNEL, "firebrick");
    level.Liquid({CHANNEL.mins, {800, 384, -6}}, "*lava", "firebrick", Contents::Lava);
    // The bridge is added after the lava because it fills part of the channel again, level with
    // the hall floor.
    level.Solid({{528, -80, -16}, {816, 80, 0}}, DECK);
    // The parts are given relative to the pivot. At 20 degrees a second a full turn takes 18
    // seconds.
    level.Rotor(TURNTABLE, 20,
                {{{{-48, -48, 0}, {48, 48, 6}}, DECK}, {{{-16, -16, 6}, {16, 16, 8}}, {"bronze", "lamp", "bronze"}}});
    for (const float side : BOTH_SIDES)
        BuildFurnace(level, side);
}

void BuildBalcony(Level& level)
{
    level.Solid(BALCONY, DECK);
    for (const float side : BOTH_SIDES) {
        // The rise of 128 makes eight steps, each 28 deep, and the last ends level with the top of
        // the balcony. Mirroring changes only y, so both flights climb east.
        level.Stairs(OnSide(side, {{864, 288, 0}, {1088, 384, 128}}), EAST, {"iron", "tread", "iron"});
        level.Column({1112, 112 * side, 0}, 112, "iron", "hazard");
        level.Torch({1248, 144 * side, 208}, WEST);
        level.Torch({224, 224 * side, 96}, EAST);
        level.Panel(OnSide(side, {{1244, 232, 192}, {1248, 280, 320}}), "banner");
    }
    level.CeilingLamp({1184, 0, 112}, 110);
    // Gateway both builds the portal and returns its trigger box. The target is the name that the
    // first map is given in its Level.
    level.Zone("exit", level.Gateway(EXIT), {{"target", "start"}});
}

void Furnish(Level& level)
{
    // The third crate rests on the first two, across the joint between them at x = 288. Only the
    // first element needs its type spelled out, as it fixes the type of the list.
    for (const Vector3& corner : {Vector3{224, 320, 0}, {288, 320, 0}, {240, 320, 64}, {352, -384, 0}})
        level.Panel(Box{{0, 0, 0}, {64, 64, 64}}.Moved(corner), "crate");

    // A nook behind the crates under the balcony.
    level.Panel({{1120, -288, 0}, {1184, -224, 64}}, "crate");
    level.Room({{1248, -368, 0}, {1344, -288, 80}}, "plinth");
    level.AddLight({{1296, -328, 56}, 110, 160, STYLE_PULSE});
    // Starts 24 units inside the nook, so looking in from the hall does not count as finding it.
    level.Zone("secret", {{1272, -368, 0}, {1344, -288, 80}});
    level.Place("armor", {1304, -328, 0});

    level.Place("arc_gun", {1184, 0, 0});
    level.Place("medkit", {288, -320, 0});
    level.Place("rockets", {1184, 320, 128});
    level.Warden({976, 128, 0}, WEST);
    level.Warden({976, -128, 0}, WEST);
    level.Warden({1168, 208, 128}, WEST);
    level.Viewpoint({400, -80, 200}, {14, 22, 0});

    level.Place("player_start", {0, 0, 0}, EAST);
    // Each spot is used on both sides of y = 0. Those west of the channel face east and the others
    // west, so players look towards the middle: x = 480 gives EAST, x = 864 gives WEST.
    for (const Vector3& spot : {Vector3{64, 64, 0},
                                {288, 144, 0},
                                {384, 272, 0},
                                {480, 112, 0},
                                {864, 112, 0},
                                {1024, 224, 0},
                                {1184, 160, 0},
                                {1168, 112, 128}})
        for (const float side : BOTH_SIDES)
            level.Place("player_start", {spot.x, spot.y * side, spot.z}, spot.x < CHANNEL.mins.x ? EAST : WEST);
}

} // namespace

void AddFoundryMap(gamedata::Pack& pack)
{
    Level level("foundry", "The Foundry");
    level.lighting = {.ambient = 34, .occlusion_reach = 64, .sun = 85, .towards_sun = {-0.55f, 0.1f, 0.83f}};

    // The hall is hollowed out first because the steps after it add solids inside it or cut into
    // its walls.
    level.Room(HALL, WORKS);
    BuildLobby(level);
    BuildRoof(level);
    BuildChannel(level);
    BuildBalcony(level);
    Furnish(level);

    // The hall's box contains the channel and balcony regions, so it must be named after them or
    // it would claim every spot in them.
    level.Region("the lobby", LOBBY);
    level.Region("the channel", {CHANNEL.mins, {800, 384, 352}});
    level.Region("the balcony", {BALCONY.mins, HALL.maxs});
    level.Region("the casting floor", HALL);
    level.AddTo(pack);
}
