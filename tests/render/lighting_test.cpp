/*
 * Checks how light reaches the picture: through lightmaps, styles, dynamic lights, glowing blobs
 * and the light level read at a point. Rendering tests enter a room of known brightness, change
 * settings, styles or the clock, and compare a wall's colour with the expected share of its
 * texture. The parameterised test repeats one such sequence for several drawing paths, which
 * differ in start arguments and settings. Within a test each step starts from what the former left
 * behind.
 */
#include "render/stage.h"

#include "render/light_point.h"
#include "render/lights.h"
#include "render/render.h"
#include "render/variables.h"

using namespace stage;

namespace {

struct Path {
    const char* name;
    Arguments arguments;
    const char* settings;
    bool brightens = false; // beyond the texture's own colour
};

// The printed name also becomes the test's suffix, so it has to be unique and made of letters and
// digits.
void PrintTo(const Path& path, std::ostream* out)
{
    *out << path.name;
}

// Every way in which a lightmap gets onto a wall must give the same picture.
class LightmapPath : public testing::TestWithParam<Path> {
protected:
    // The arguments must be known when the map is entered, whereas the settings are changed
    // afterwards.
    void EnterOnPath(const MapBuilder& map)
    {
        Enter(map, GetParam().arguments);
        Set(GetParam().settings);
    }
};

INSTANTIATE_TEST_SUITE_P(, LightmapPath,
                         testing::Values(Path{"Sorted", {}, "gl_texsort 1"}, Path{"Unsorted", {}, "gl_texsort 0"},
                                         Path{"UnsortedOneUnit", {"-nomtex"}, "gl_texsort 0"},
                                         Path{"SortedRgba", {"-lm_1", "-lm_4"}, "gl_overbright 1"},
                                         Path{"UnsortedRgba", {"-lm_4"}, "gl_texsort 0"},
                                         Path{"SortedOverbright", {}, "gl_overbright 1", true},
                                         Path{"UnsortedOverbright", {}, "gl_texsort 0; gl_overbright 0.5", true}),
                         testing::PrintToStringParamName());

TEST_P(LightmapPath, FollowsStylesAndDynamicLightsAndLetsFullbrightsGlow)
{
    MapBuilder map = Room(FULL_LIGHT / 2);
    // The upper half glows and the lower is plain red, so the points bulb and socket sample one
    // half each.
    map.AddTexture("lamp", Image::Paint(64, 64, [](int, int y) { return y < 32 ? GLOWING.index : RED.index; }));
    map.Panel({{240, 64, -32}, {256, 128, 32}}, "lamp");
    const Vector3 bulb = {240, 96, 16}, socket = {240, 96, -16};
    EnterOnPath(map);
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * 0.5));
    EXPECT_THAT(ColorAt(bulb), Shows(GLOWING * 0.5));

    Set("gl_fullbright 1");
    EXPECT_THAT(ColorAt(bulb), Shows(GLOWING));
    EXPECT_THAT(ColorAt(socket), Shows(RED * 0.5));

    SetStyle(0, "ag");
    cl.time = 100.05;
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BLACK));
    cl.time = 100.15;
    // 100.15 seconds is step 1001, an odd one, which picks 'g'. That is 6 steps of 22, or 132 of a
    // normal 256, on a room lit by half.
    const Color dim = BROWN * (0.5 * 6 * 22 / 256);
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(dim));

    // Otherwise the light would be drawn as a blob and leave the lightmaps alone.
    Set("gl_flashblend 0");
    AddLight(FAR_WALL - Vector3{8, 0, 0}, 240);
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * (GetParam().brightens ? 2 : 1)));
    // This point is about 250 from the light, beyond its radius of 240.
    EXPECT_THAT(ColorAt({256, -250, 0}), Shows(dim));

    // The light has expired, so the wall must be rebuilt without it.
    cl.time += 2;
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(dim));
}

TEST(Lightmaps, CanBeSwitchedOffShownAloneOrFrozen)
{
    Enter(Room(FULL_LIGHT / 4));
    Set("r_fullbright 1");
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN));
    // More than one player forbids r_fullbright, and drawing resets the variable.
    cl.maxclients = 2;
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * 0.25));
    EXPECT_STREQ(r_fullbright.string, "0");

    Set("r_lightmap 1");
    // Lightmaps are stored inverted, so a quarter of the light appears as 255 - 64 = 191.
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(Color{191, 191, 191}));

    // With r_dynamic off, the change to a black style must not reach the wall.
    Set("r_lightmap 0; r_dynamic 0");
    SetStyle(0, "a");
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * 0.25));

    // A change that was missed meanwhile is made up for.
    SetStyle(0, "");
    Set("gl_overbright 1");
    Render();
    Set("r_dynamic 1");
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * 0.25));

    Enter(Room(0));
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN * 2)) << "a map without light data is at full light";
    EXPECT_EQ(R_LightPoint({}).level, 255);
}

TEST(Lightmaps, LieWhereTheirLightIsAndHoldTheLargestFace)
{
    MapBuilder map = Room(8);
    map.AddLight({.origin = {224, 128, 64}, .level = 400, .radius = 96});
    Enter(map);
    EXPECT_THAT(ColorAt({256, 128, 64}), Shows(BROWN));
    // Mirroring the lit spot in y and then in z would expose a lightmap that is flipped or
    // shifted.
    for (const Vector3 elsewhere : {Vector3{256, -128, 64}, Vector3{256, 128, -64}})
        EXPECT_THAT(ColorAt(elsewhere), Shows(BROWN * (8 / FULL_LIGHT)));

    // Gives each face the largest allowed lightmap and no samples, and R_NewMap then builds the
    // lightmaps anew.
    for (Surface& face : cl.worldmodel->surfaces) {
        face.extents[0] = face.extents[1] = MAX_SURFACE_EXTENTS;
        face.samples = nullptr;
    }
    R_NewMap();
    Set("gl_flashblend 0");
    // So huge a radius must be capped at full light and not overflow into darkness.
    AddLight({}, 1e30f);
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN));
}

TEST(LightStyles, StepTenTimesASecondWhateverTheServerSends)
{
    Enter(Room());
    SetStyle(1, "azm");
    const struct {
        double time;
        int value;
    } cases[] = {{0.05, 0}, {0.15, 550}, {0.25, 264}, {0.35, 0}, {-0.15, 264}, {NAN, 0}};
    for (const auto& [time, value] : cases) {
        cl.time = time;
        R_AnimateLightStyles();
        EXPECT_EQ(lightstylevalue[1], value) << time;
        EXPECT_EQ(lightstylevalue[2], 256);
    }

    // A character below 'a' must give black and not a negative light.
    SetStyle(0, "!");
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BLACK));
}

TEST(LightBlobs, GlowInPlaceOfLightmapsAndTintTheViewFromInside)
{
    Enter(Room(FULL_LIGHT / 2));
    const Color wall = BROWN * 0.5;
    DLight& light = AddLight({200, 0, 0}, 200);
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(wall + Color{51, 25, 0}));
    // The blob is smaller than the light's radius, and this line of sight passes about 79 from its
    // centre.
    EXPECT_THAT(ColorAt({256, 110, 0}), Shows(wall));

    // The blob now encloses the viewer, 200 away, so the whole view is tinted by 0.3.
    light.radius = 1000;
    EXPECT_THAT(ColorAt({256, 110, 0}), Shows(wall * 0.7 + Color{255, 127, 0} * 0.3));
}

TEST(LightPoint, TakesTheFirstLitFloorBelowAndLooksThroughWater)
{
    MapBuilder map = Room(50);
    map.Solid({{64, 64, -128}, {128, 128, -32}});
    map.Liquid({{-128, -128, -192}, {-64, -64, -128}});
    Enter(map);
    SetStyle(0, "y");
    R_AnimateLightStyles();

    const struct {
        Vector3 point;
        float floor;
    } cases[] = {{{0, 0, 0}, -128}, {{96, 96, 0}, -32}, {{-96, -96, 0}, -192}};
    // 'y' is 24 steps of 22, so a floor of 50 gives 50 * 528 / 256 = 103. The third point looks
    // through the water to the pit's bottom at -192.
    for (const auto& [point, floor] : cases) {
        const FloorLight light = R_LightPoint(point);
        EXPECT_EQ(light.level, 50 * 24 * 22 / 256);
        EXPECT_NEAR(light.lightspot.value().z, floor, 0.01);
    }
    // Below the map there is no lit floor to find.
    EXPECT_FALSE(R_LightPoint({0, 0, -1000}).lightspot);
}

} // namespace
