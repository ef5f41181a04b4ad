// The first map: a courtyard at dusk. East is +x, north is +y, and the court's floor is z = 0.
//
//                      +-------- gallery (above) and arcade ---- teleporter
//                      | lift                                |
//             +--------+          ~~~ pool ~~~               +-------------+
//      mirror | porch, start ===== causeway ===== stairs == door   hall    exit
//             +--------+          ~~~ pool ~~~               +-------------+
//                      +------------- secret ----- arcade ---+
//
// A player who walks straight ahead from the start crosses the causeway, climbs the stairs, opens the door, meets the
// warden and reaches the exit. The system tests rely on that, and on the landmarks below.
#include "samplegame/contents.h"
#include "samplegame/maps/level.h"
#include "samplegame/maps/textures.h"

namespace {

constexpr Vector3 PLAYER_START = {0, 0, 0}; // facing east
constexpr Box PORCH = {{-192, -192, 0}, {128, 192, 176}};
constexpr Box MIRROR = {{-200, -96, 16}, {-192, 96, 144}};
constexpr Box COURT = {{128, -384, 0}, {1024, 384, 352}};
constexpr Box POOL = {{320, -256, -128}, {704, 256, -16}};
// Its top is level with the court and its underside 4 units above the water, so a swimmer can pass
// beneath.
constexpr Box CAUSEWAY = {{320, -64, -12}, {704, 64, 0}};
constexpr Vector3 LANTERN = {512, 0, 208}; // turns
constexpr Box STAIRS = {{768, -128, 0}, {896, 128, 64}};
constexpr Box TERRACE = {{896, -384, 0}, {1024, 384, 64}};
// Stands in the middle of the 32-unit wall between terrace and hall, 8 units back from either
// face.
constexpr Box DOOR = {{1032, -64, 64}, {1048, 64, 192}}; // rises for a player within 64 units
constexpr Box HALL = {{1056, -256, 64}, {1632, 256, 288}};
constexpr Vector3 WARDEN = {1472, 0, 64}; // absent from a deathmatch
constexpr Vector3 EXIT = {1632, 0, 64};
constexpr Box LIFT = {{160, 288, 0}, {256, 384, 8}}; // rises to the gallery
constexpr Box GALLERY = {{128, 384, 176}, {1024, 544, 320}};
constexpr Vector3 ARC_GUN = {512, 464, 176};
constexpr Vector3 TELEPORTER = {1024, 464, 176};
constexpr Vector3 TELEPORT_TARGET = {224, -288, 0};
constexpr Box SECRET = {{448, -448, -128}, {576, -352, -32}}; // through the south wall of the pool
constexpr Vector3 ROCKETS = {256, -192, 0};

// Shares the plane y = 384 with the court, so hollowing it out opens it to the court along its
// whole length. Its ceiling at 144 leaves 32 units of floor beneath the gallery at 176.
constexpr Box ARCADE = {{128, 384, 0}, {896, 544, 144}}; // and its twin in the south
constexpr float BAY = 192;                               // from column to column

const Finish STONEWORK = {"ashlar", "planks", "flagstones"};
const Finish STEPS = {"plinth", "slab", "slab"};
const Finish BAND = {"frieze", "slab", "slab"};

void BuildPorch(Level& level)
{
    level.Room(PORCH, STONEWORK);
    // One strip that runs out of the porch and over the court to the pool, set 8 units into the
    // floor so that its top is flush.
    level.Panel({{-192, -64, -8}, {320, 64, 0}}, "mosaic");
    // The plate stands 4 units out from the wall. The Room after it cuts its middle away down to
    // the wall, leaving a frame 8 wide around the mirror, which is set into the wall behind.
    level.Solid({{-192, -104, 8}, {-188, 104, 152}}, "bronze");
    level.Room({{-192, -96, 16}, {-188, 96, 144}}, "bronze");
    level.Solid(MIRROR, MIRROR_TEXTURE);

    level.CeilingLamp({-56, 0, 176}, 100);
    for (const float x : {-112.0f, 0.0f})
        level.Solid({{x - 8, -192, 160}, {x + 8, 192, 176}}, "planks");
    for (const float side : BOTH_SIDES) {
        level.Solid(OnSide(side, {{-192, 188, 0}, {128, 192, 32}}), STEPS);
        level.Column({112, 176 * side, 0}, 176, "fluting", "slab");
        level.Torch({-48, 192 * side, 96}, side > 0 ? SOUTH : NORTH);
    }
}

void BuildArcade(Level& level, float side)
{
    level.Room(OnSide(side, ARCADE), STONEWORK);
    level.Room(OnSide(side, GALLERY), {"ashlar", "planks", "slab"});
    // Covers the edge of the floor between arcade and gallery, and sticks out 4 units into the
    // court. FurnishCourt cuts a notch in it for the lift.
    level.Solid(OnSide(side, {{128, 380, 144}, {1024, 392, 176}}), BAND);
    level.Solid(OnSide(side, {{128, 372, 320}, {1024, 392, 352}}), BAND);

    // Gives x = 320, 512, 704 and 896. The last gets a column only in the gallery, because the
    // arcade below ends where the terrace begins.
    for (float x = 320; x < 1024; x += BAY) {
        if (x < TERRACE.mins.x)
            level.Column({x, 400 * side, 0}, 144, "fluting", "slab");
        level.Column({x, 400 * side, 176}, 144, "fluting", "slab");
    }
    for (const float x : {224.0f, 512.0f, 800.0f}) {
        level.Torch({x, 544 * side, 80}, side > 0 ? SOUTH : NORTH);
        level.CeilingLamp({x, 480 * side, 320}, 90);
    }
}

void BuildPool(Level& level)
{
    // The slab is 16 units larger than the pool all round. Cutting the pool's outline from it
    // leaves the rim, and the water then fills the space from -16 down.
    level.Solid({{304, -272, -16}, {720, 272, 0}}, "slab");
    level.Room({{320, -256, -16}, {704, 256, 0}}, "slab");
    level.Liquid(POOL, "*water", "pool");
    // Laid after the rim is cut and the water filled in, since it crosses both.
    level.Panel(CAUSEWAY, {"slab", "mosaic", "slab"});
    level.Panel({{704, -64, -8}, {768, 64, 0}}, "mosaic");
    level.Panel({{304, -64, -8}, {320, 64, 0}}, "slab");
    for (const float side : BOTH_SIDES) {
        // Ways out of the water: eight steps 16 deep climb west from the bottom at -128, and the
        // top one is level with the court.
        level.Stairs(OnSide(side, {{320, 192, -128}, {448, 256, 0}}), WEST, {"pool", "slab", "pool"});
        level.AddLight({{560, 160 * side, -64}, 70, 288});
    }

    // The passage to the secret room. Its roof at -56 lies below the pool's surface at -16, so the
    // whole way is under water and can only be swum.
    level.Liquid({{480, -352, -128}, {544, -256, -56}}, "*water", "plinth");
    level.Liquid(SECRET, "*water", "pool");
    level.Panel({{504, -448, -128}, {520, -444, -32}}, "+0beacon");
    level.AddLight({SECRET.Center(), 140, 224, STYLE_PULSE});
    level.Zone("secret", SECRET);
    level.Place("armor", {512, -408, -128});
}

void BuildLantern(Level& level)
{
    level.Solid({{496, -384, 320}, {528, 384, 344}}, "planks");
    level.Solid({{510, -2, 256}, {514, 2, 320}}, "bronze");
    // The cap ends 48 above the pivot, at 256, where the rod from the beam ends. At 30 degrees a
    // second a turn takes 12 seconds.
    level.Rotor(LANTERN, 30,
                {{{{-16, -16, -32}, {16, 16, 32}}, "lamp"},
                 {{{-24, -24, 32}, {24, 24, 38}}, "bronze"},
                 {{{-12, -12, 38}, {12, 12, 48}}, "bronze"},
                 {{{-20, -20, -38}, {20, 20, -32}}, "bronze"},
                 {{{-6, -6, -48}, {6, 6, -38}}, "bronze"}});
    // Placed 16 units below the lantern's lowest part, so the lantern does not enclose its own
    // light.
    level.AddLight({LANTERN - Vector3{0, 0, 64}, 90, 416});
}

void BuildGate(Level& level)
{
    level.Solid(TERRACE, STEPS);
    // Four steps of 16 bring the player to the terrace at 64, the level of the doorway and the
    // hall.
    level.Stairs(STAIRS, EAST, "slab");
    level.Solid({{1012, -384, 320}, {1024, 384, 352}}, BAND);
    level.Solid({{1000, -112, 192}, {1024, 112, 224}}, BAND);
    // A stepped gable over the lintel: the tiers are 192, 128 and 64 wide, at heights 224, 240 and
    // 256.
    for (int tier = 0; tier < 3; ++tier) {
        const float reach = 96 - 32 * float(tier), foot = 224 + 16 * float(tier);
        level.Solid({{1008, -reach, foot}, {1024, reach, foot + 16}}, "slab");
    }
    for (const float side : BOTH_SIDES) {
        // Walls beside the stairs, which end 16 units above the terrace.
        level.Solid(OnSide(side, {{800, 128, 0}, {896, 160, 80}}), STEPS);
        level.Solid(OnSide(side, {{1008, 64, 64}, {1024, 96, 192}}), "fluting");
        level.Panel(OnSide(side, {{1020, 232, 160}, {1024, 280, 288}}), "banner");
        level.Torch({1024, 152 * side, 144}, WEST, STYLE_FLICKER);
    }
    // Cuts the doorway through the wall between x = 1024 and 1056, where terrace and hall would
    // otherwise stay apart.
    level.Room({{1024, -64, 64}, {1056, 64, 192}}, {"bronze", "bronze", "slab"});
    // The opening is 128 high and the door rises 120, so its lowest 8 units stay visible at the
    // top.
    level.Door(DOOR, {0, 0, 120});
}

void BuildHall(Level& level)
{
    level.Room(HALL, {"plinth", "planks", "flagstones"});
    level.Panel({{1056, -64, 56}, {1632, 64, 64}}, "mosaic");
    for (const float x : {1216.0f, 1472.0f}) {
        // The underside at 256 is where the columns end: they start at the hall's floor, 64, and
        // are 192 high.
        level.Solid({{x - 16, -256, 256}, {x + 16, 256, 288}}, {"frieze", "slab", "slab"});
        for (const float side : BOTH_SIDES)
            level.Column({x, 160 * side, 64}, 192, "fluting", "slab");
    }
    for (const float side : BOTH_SIDES) {
        level.Panel(OnSide(side, {{1628, 104, 112}, {1632, 152, 240}}), "banner");
        level.Torch({1344, 256 * side, 152}, side > 0 ? SOUTH : NORTH, STYLE_FLICKER);
        level.Place(side > 0 ? "medkit" : "rockets", {1584, 208 * side, 64});
    }
    for (const float x : {1136.0f, 1344.0f, 1552.0f})
        level.CeilingLamp({x, 0, 288}, 120);
    level.Warden(WARDEN, WEST);
    // The target must be the name that AddFoundryMap gives its Level.
    level.Zone("exit", level.Gateway(EXIT), {{"target", "foundry"}});
}

void FurnishCourt(Level& level)
{
    // The rise is 176 - 8 = 168, which brings the top of the platform, not its underside, level
    // with the gallery floor.
    level.Lift(LIFT, GALLERY.mins.z - LIFT.maxs.z);
    // Notches the band along the gallery's edge where it overhangs the lift by 4 units, so the
    // platform can pass. It must come after BuildArcade, which adds the band.
    level.Room({{160, 380, 144}, {256, 384, 176}}, "slab");
    level.Place("arc_gun", ARC_GUN);
    // The target "court" pairs this trigger with the destination placed next, whose target_name
    // has to be the same.
    level.Zone("teleporter", level.Gateway(TELEPORTER), {{"target", "court"}});
    level.Place("destination", TELEPORT_TARGET, NORTH, {{"target_name", "court"}});
    level.Place("rockets", ROCKETS);
    level.Panel({{832, -544, 0}, {896, -480, 64}}, "crate");
    level.Panel({{832, 288, 0}, {896, 352, 64}}, "crate");
    level.Viewpoint({200, -300, 200}, {12, 28, 0});
}

// Players who join take these in turn; a lone player always gets the first.
void PlacePlayers(Level& level)
{
    // Has to stay the first player_start in the map, as the walk from the start to the exit begins
    // here.
    level.Place("player_start", PLAYER_START, EAST);
    // Each spot is used on both sides of y = 0, which makes 16 more starts. Those in the porch,
    // where x is negative, face east. The others face the middle line: {224, 112} looks south and
    // {224, -112} north.
    for (const Vector3& spot : {Vector3{224, 112, 0},
                                {-128, 128, 0},
                                {752, 256, 0},
                                {416, 464, 0},
                                {608, 464, 0},
                                {960, 288, 64},
                                {1120, 192, 64},
                                {1344, 192, 64}})
        for (const float side : BOTH_SIDES)
            level.Place("player_start", {spot.x, spot.y * side, spot.z}, spot.x < 0 ? EAST : side > 0 ? SOUTH : NORTH);
}

void NameRegions(Level& level)
{
    level.Region("the porch", PORCH);
    // Named before the court, whose box contains it. It begins at height 32, so it takes in the
    // upper half of the stairs and leaves the lower half to the court.
    level.Region("the terrace", {{768, -384, 32}, {1024, 384, 352}});
    level.Region("the court", COURT);
    level.Region("the pool", POOL);
    level.Region("the gallery", GALLERY);
    level.Region("the north arcade", ARCADE);
    level.Region("the south arcade", OnSide(-1, ARCADE));
    level.Region("the hall", HALL);
}

} // namespace

void AddStartMap(gamedata::Pack& pack)
{
    Level level("start", "The Lantern Court");
    level.lighting = {.ambient = 40, .occlusion_reach = 64, .sun = 90, .towards_sun = {-0.5f, -0.45f, 0.74f}};

    // Everything after this adds to the court or opens its walls, so it is hollowed out first. The
    // sky lies directly on top, from 352 up, and closes it.
    level.Room(COURT, STONEWORK);
    level.Sky({{128, -384, 352}, {1024, 384, 368}});
    level.Solid({{128, -384, 320}, {140, 384, 352}}, BAND);
    // Sits on the top edge of the porch's opening, which is 176 high, and reaches 16 units past it
    // on both sides.
    level.Solid({{128, -208, 176}, {136, 208, 208}}, BAND);
    // The order of these calls matters where their boxes overlap: FurnishCourt has to follow
    // BuildArcade, and PlacePlayers puts the lone player's start first.
    BuildPorch(level);
    for (const float side : BOTH_SIDES)
        BuildArcade(level, side);
    BuildPool(level);
    BuildLantern(level);
    BuildHall(level);
    BuildGate(level);
    FurnishCourt(level);
    PlacePlayers(level);
    NameRegions(level);
    level.AddTo(pack);
}
