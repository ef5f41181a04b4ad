/*
 * Draws hand-made rooms and compares single pixels with the paint expected there, for walls, brush
 * models, water, sky, mirrors and the tint of the view. Tests set the scene with Enter, change
 * settings with Set and then ask ColorAt, which renders afresh at each call. Settings stay in
 * force until changed, so the order of the steps within a test matters. Light of FULL_LIGHT / 2
 * halves a paint, which tells lit surfaces from unlit ones.
 */
#include "render/stage.h"

#include "client/view_color.h"
#include "host/host.h"
#include "models/draw.h"
#include "platform/gamma.h"
#include "render/render.h"
#include "render/scene.h"

#include <set>

using namespace stage;

namespace {

// The two ways of ordering the faces of the world; tests go through both, as each has to give the
// same picture.
constexpr const char* BOTH_ORDERS[] = {"gl_texsort 1", "gl_texsort 0"};

TEST(World, PutsEachFaceInItsPlaceUnderEveryDepthScheme)
{
    MapBuilder map = Room();
    map.Solid({{128, 32, -128}, {160, 64, 128}}, "red");
    map.Solid({{128, -256, 64}, {160, 0, 96}}, "green");
    map.Solid({{-160, -16, -128}, {-128, 16, 128}}, "blue");
    Enter(map);

    // The settings add up: the mirror case still runs with gl_ztrick on.
    for (const char* settings : {"gl_texsort 0", "gl_texsort 1", "gl_ztrick 1", "r_mirroralpha 0.5", "r_farclip 0"}) {
        SCOPED_TRACE(settings);
        Set(settings);
        r_refdef.viewangles = {};
        EXPECT_THAT(ColorAt({128, 48, 0}), Shows(RED));
        EXPECT_THAT(ColorAt({128, -48, 80}), Shows(GREEN));
        // This point is under the green beam and beside the red pillar, so the far wall shows
        // through.
        EXPECT_THAT(ColorAt({128, -48, 0}), Shows(BROWN));
        // All three angles are turned at once, towards the blue pillar behind the starting view.
        r_refdef.viewangles = {10, 160, 30};
        EXPECT_THAT(ColorAt({-128, 0, 40}), Shows(BLUE));
    }
}

TEST(World, LeavesOutWhatCannotBeSeen)
{
    MapBuilder map = Room();
    // The second room has no opening to the first and lies straight ahead of the eye.
    map.Room({{512, -128, -64}, {768, 128, 64}});
    Enter(map);
    const auto faces_drawn = [] {
        Render();
        return r_brush_polys;
    };

    const int own_room = faces_drawn();
    Set("r_novis 1");
    EXPECT_GT(faces_drawn(), own_room);
    // With r_novis still on, only the direction of view can leave out the other room, which is now
    // behind the eye. The count is the same as at first because the eye is in the middle of its
    // room.
    r_refdef.viewangles[YAW] = 180;
    EXPECT_EQ(faces_drawn(), own_room);

    Set("r_speeds 1");
    Render();
    EXPECT_THAT(TakeOutput(),
                testing::ContainsRegex("[0-9] ms +" + std::to_string(r_brush_polys) + " wpoly    0 epoly"));
    // Nothing is drawn any more, so the black to which Render clears remains.
    Set("r_norefresh 1");
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BLACK));
}

TEST(World, FacesWithoutATextureAreNoHoles)
{
    Enter(Room(FULL_LIGHT / 2));
    for (TexInfo& texinfo : cl.worldmodel->texinfo)
        texinfo.texture = &r_notexture;
    // A hole would show the black of the cleared screen, with no blue in it.
    EXPECT_GT(ColorAt(FAR_WALL).blue, 100);
}

TEST(BrushEntities, MoveTurnAnimateAndCatchLight)
{
    MapBuilder map = Room(FULL_LIGHT / 2);
    map.AddTexture("+0door", Plain(RED));
    map.AddTexture("+1door", Plain(GREEN));
    map.AddTexture("+adoor", Plain(BLUE));
    map.AddSubmodel({{0, -8, -8}, {64, 8, 8}}, "+0door");
    Enter(map);
    Entity& door = Place(*Mod_ForName("*1", true), {});
    // With flash blending on, the light would be drawn as a glow instead of falling on the door.
    Set("gl_flashblend 0");

    for (const char* order : BOTH_ORDERS) {
        SCOPED_TRACE(order);
        Set(order);
        door.origin = AHEAD;
        door.frame = 0;
        // The door reaches from 0 to 64 along its own x axis. Turned by 90 degrees at AHEAD it
        // covers y from 0 to 64 with its near face at x = 120, so y = 48 hits it and y = -48
        // passes it.
        door.angles = {0, 90, 0};
        cl.time = 100.1;
        EXPECT_THAT(ColorAt({120, 48, 0}), Shows(RED * 0.5));
        EXPECT_THAT(ColorAt({120, -48, 0}), Shows(BROWN * 0.5));
        cl.time = 100.3;
        EXPECT_THAT(ColorAt({120, 48, 0}), Shows(GREEN * 0.5));

        // Any frame but 0 changes to the "+a" pictures.
        door.frame = 1;
        door.angles = {90, 0, 0};
        EXPECT_THAT(ColorAt({120, 0, -48}), Shows(BLUE * 0.5)) << "a positive pitch turns it down";

        door.origin = {32, 0, 0};
        door.angles = {};
        DLight& light = AddLight({}, 200);
        EXPECT_THAT(ColorAt({32, 0, 0}), Shows(BLUE));
        // Puts the light out, or the second order would start with a lit door.
        light = {};
    }
}

TEST(BrushEntities, AModelOfItsOwnIsDrawnOnceTheMapHasPreparedIt)
{
    Enter(Room());
    MapBuilder crate = Room();
    crate.AddSubmodel({{-16, -16, -16}, {16, 16, 16}}, "red");
    // The room has no submodels of its own, so "*1" is the crate. Slot 1 holds the world.
    cl.model_precache[2] = &Load("maps/crate.bsp", crate.Build());
    Place(*Mod_ForName("*1", true), AHEAD);

    EXPECT_THAT(ColorAt(AHEAD), Shows(BROWN));
    R_NewMap();
    // AHEAD is the middle of the crate; the ray to it meets the near face at x = 112.
    EXPECT_THAT(ColorAt(AHEAD), Shows(RED));
}

TEST(Water, IsUnlitAndCanBeSeenThroughFromBothSides)
{
    MapBuilder map = Room(FULL_LIGHT / 2);
    map.AddTexture("*water", Plain(BLUE));
    map.Liquid({{-256, -256, -256}, {256, 256, -128}}, "*water", "red");
    Enter(map);

    for (const char* order : BOTH_ORDERS) {
        SCOPED_TRACE(order);
        Set(order);
        r_refdef.vieworg = {};
        r_refdef.viewangles = {80, 0, 0};
        Set("r_wateralpha 1");
        EXPECT_THAT(ColorAt({0, 0, -128}), Shows(BLUE));
        // The map's visibility stops at the water, so r_novis is needed for the red basin below to
        // be drawn at all.
        Set("r_wateralpha 0.25; r_novis 1");
        // The water keeps its full paint in a half-lit room, while the basin is halved and then
        // covered by a quarter.
        EXPECT_THAT(ColorAt({0, 0, -128}), Shows(BLUE * 0.25 + RED * 0.5 * 0.75));

        r_refdef.vieworg = {0, 0, -192};
        r_refdef.viewangles = {-80, 0, 0};
        const Color through = BLUE * 0.25 + BROWN * 0.5 * 0.75;
        // The eye is now under water, and the tint for that, 128 of 255, covers the whole picture
        // after the ceiling and the surface are mixed.
        const double tint = 128 / 255.0;
        EXPECT_THAT(ColorAt({0, 0, -128}), Shows(through * (1 - tint) + Color{130, 80, 50} * tint));
    }
}

// How many colours a point takes on while a clock runs.
int ColorsOverTime(const Vector3& point, double& clock, double seconds)
{
    std::set<std::pair<int, int>> colors;
    // The clock is the caller's own and stays moved on by the full time; 6 seconds are taken in
    // steps of 0.75.
    for (int step = 0; step < 8; step++, clock += seconds / 8) {
        const Color color = ColorAt(point);
        colors.emplace(color.red, color.green);
    }
    return int(colors.size());
}

TEST(Water, RipplesAndMakesWallsSway)
{
    MapBuilder map = Room();
    map.AddTexture("*water", gamedata::Checkerboard(64, 64, 8, RED.index, GREEN.index));
    map.AddTexture("tiles", gamedata::Checkerboard(64, 64, 8, RED.index, GREEN.index));
    map.Liquid({{-256, -256, -128}, {256, 256, 32}}, "*water", "tiles");
    Enter(map);
    EXPECT_GT(ColorsOverTime({60, 4, 32}, cl.time, 6), 1);

    const Vector3 wall = {256, 4, -60};
    // The eye is under water here. The wall moves by realtime, not cl.time, and must stand still
    // until r_waterwarp is on.
    EXPECT_EQ(ColorsOverTime(wall, realtime, 6), 1);
    Set("r_waterwarp 1");
    EXPECT_GT(ColorsOverTime(wall, realtime, 6), 1);
}

TEST(Sky, CloudsScrollOverTheBackLayerAtAnyTextureSize)
{
    for (const int size : {128, 64, 256}) {
        // The clouds cover the first half of the front layer.
        const auto pixel = [size](int x, int) { return x >= size ? BLUE.index : x < size / 2 ? RED.index : 0; };
        MapBuilder map = Room(FULL_LIGHT / 2);
        // The right half of the picture is the back layer. In the left half, index 0 is the gap
        // through which the back layer shows.
        map.AddTexture("sky", Image::Paint(2 * size, size, pixel));
        map.Sky({{-256, -256, 128}, {256, 256, 160}});
        Enter(map);
        r_refdef.viewangles = {-90, 0, 0};

        for (const char* order : BOTH_ORDERS) {
            Set(order);
            // The same two times hold for every size, so the scrolling goes by the width of the
            // layer, not by its pixels. The paint is not halved, since the sky takes no light.
            cl.time = 2;
            EXPECT_THAT(ColorAt({0, 0, 128}), Shows(RED)) << size << order;
            cl.time = 6;
            EXPECT_THAT(ColorAt({0, 0, 128}), Shows(BLUE)) << size << order;
        }
    }
}

TEST(Mirror, ShowsTheRoomAndThePlayerAndGivesTheEyeBack)
{
    MapBuilder map = Room();
    map.AddTexture("window02_1", Plain(BLUE));
    map.Solid({{128, -128, -128}, {256, 128, 128}}, "window02_1");
    map.Solid({{-64, 64, -128}, {-32, 128, 128}}, "red");
    Enter(map);
    cl_entities[1].model =
        &Load("progs/flame.mdl", WriteAliasModel(gamedata::BoxModel({{-8, -8, -8}, {8, 8, 8}}, GREEN.index)));
    // The mirror is at x = 128, so the pillar's face at x = -32 appears at 256 + 32 = 288. The ray
    // there crosses the mirror at about y = 43, inside its edges.
    const Vector3 pillar_image = {288, 96, 0};
    EXPECT_THAT(ColorAt(pillar_image), Shows(BLUE));

    Set("r_mirroralpha 0.25");
    EXPECT_THAT(ColorAt(pillar_image), Shows(BLUE * 0.25 + RED * 0.75));
    EXPECT_THAT(ColorAt({288, -96, 0}), Shows(BLUE * 0.25 + BROWN * 0.75));
    // The player stands at the eye, so its image is at x = 256. It is seen only in the mirror.
    const Color player = ColorAt({256, 0, 0});
    EXPECT_GT(player.green, 100);
    EXPECT_LT(player.red, 5);

    EXPECT_EQ(r_refdef.vieworg, Vector3{});
    EXPECT_EQ(r_origin, Vector3{});
    // The player is added for the mirrored view alone and must be off the list afterwards.
    EXPECT_EQ(cl_numvisedicts, 0);
}

TEST(ViewBlend, TintsOnlyTheViewAndContrastMultipliesTheScreen)
{
    Enter(Room(FULL_LIGHT / 2));
    r_refdef.vrect = {160, 120, 320, 240};
    // 51 of 255 is a fifth: four fifths of the wall remain, and 255 * 0.2 = 51 of red is added.
    cl.cshifts[CSHIFT_DAMAGE] = {{255, 0, 0}, 51};
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * 0.5 * 0.8 + Color{51, 0, 0}));
    EXPECT_THAT(PixelAt(157, 240), Shows(BLACK));
    // The view reaches a pixel beyond its rectangle, so 159 is already drawn while 157 is not.
    EXPECT_THAT(PixelAt(159, 240), testing::Not(Shows(BLACK)));

    Set("gl_polyblend 0; gamma 1; contrast 2.5");
    // Rendering leaves the contrast out; it takes effect with R_ApplyContrast, in 2D and over the
    // whole screen.
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * 0.5));
    GL_Set2D();
    R_ApplyContrast();
    EXPECT_THAT(PixelAt(320, 240), Shows(BROWN * 0.5 * 2.5));

    Set("gamma 1e30");
    R_ApplyContrast(); // must come to an end
}

TEST(ViewBlend, BesideAHardwareRampTheTintWaitsForThe2DPass)
{
    Enter(Room(FULL_LIGHT / 2));
    Set("gl_hwblend 1; v_cshift 255 0 0 51");
    vid_hwgamma_allowed = vid_hwgamma = true;
    cls.state = CLIENT_CONNECTED; // or the tint is dropped
    r_refdef.vrect = {160, 120, 320, 240};
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * 0.5));

    GL_Set2D();
    R_PolyBlend();
    // Same sum as for the tint drawn with the view, and here too it must stay inside the view's
    // rectangle.
    EXPECT_THAT(PixelAt(320, 240), Shows(BROWN * 0.5 * 0.8 + Color{51, 0, 0}));
    EXPECT_THAT(PixelAt(157, 240), Shows(BLACK));
}

TEST(RenderCommands, NeedAWorld)
{
    BootPlainClient();
    EXPECT_EQ(support::Run("timerefresh"), "");
    cls.state = CLIENT_CONNECTED;
    EXPECT_EQ(support::Run("timerefresh"), "");
    EXPECT_EQ(support::Run("envmap"), "Envmap command not supported\n");
    EXPECT_EQ(FatalErrorOf(R_RenderView), "R_RenderView: NULL worldmodel");
}

TEST(RenderCommands, TheClearColourComesFromThePalette)
{
    Enter(Room());
    // Outside the room no wall covers the middle of the screen.
    r_refdef.vieworg = {1000, 0, 0};
    // Only the low eight bits count, so 256 more names the same paint.
    Set("gl_clear 1; r_clearcolor " + std::to_string(256 + RED.index));
    // Called directly, because Render would first set the clear colour to black.
    R_RenderView();
    EXPECT_THAT(PixelAt(320, 240), Shows(RED));
}

} // namespace
