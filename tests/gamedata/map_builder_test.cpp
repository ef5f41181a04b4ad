// Built maps, read back by the engine's loader and compared with what their boxes plainly say.
#include "gamedata/map_builder.h"
#include "models/model.h"
#include "server/hull_trace.h"
#include "support/engine.h"

#include <gtest/gtest.h>

#include <random>

using gamedata::Box;
using gamedata::MapBuilder;

namespace {

// The map goes through a file and the engine's loader, so tests see what the engine makes of it
// and not the builder's own data. The model stays the engine's property.
const Model& Load(const MapBuilder& map)
{
    support::BootDedicatedServer();
    support::WriteGameFile("maps/built.bsp", map.Build());
    return *Mod_ForName("maps/built.bsp", true);
}

// Rooms and blocks thrown over each other, with all sides on a grid.
class Jumble {
public:
    static constexpr int GRID = 16, CELLS = 32;

    Jumble()
    {
        // Two rooms are followed by one block, giving 60 rooms and 30 blocks. A corner lies at
        // most at cell 22 and a box is at most 10 cells long, so nothing passes cell 32. The boxes
        // are also kept in order, as the plain record that the built map is compared with.
        for (int i = 0; i < 90; ++i) {
            const bool room = i % 3 != 2;
            const Vector3 corner = OnGrid(0, CELLS - 10);
            const Box box = {corner, corner + OnGrid(1, room ? 10 : 6)};
            room ? map.Room(box) : map.Solid(box);
            boxes.emplace_back(box, room);
        }
    }

    // Never on a side of any box, nor of any box as a hull grows it.
    Vector3 AnyPoint()
    {
        // Box sides lie on whole numbers, so the added half keeps a point off them: the range is
        // 0.5 to 511.5.
        const auto coordinate = [&] { return float(random() % (GRID * CELLS)) + 0.5f; };
        return {coordinate(), coordinate(), coordinate()};
    }

    bool IsOpen(const Vector3& point) const
    {
        // Space is solid until a box says otherwise, and the last box holding the point decides,
        // as a later box overrides earlier ones.
        bool open = false;
        for (const auto& [box, room] : boxes)
            if (box.Contains({point, point}))
                open = room;
        return open;
    }

    bool Fits(const Box& body) const
    {
        // Samples are at most GRID apart and Nearest pulls the last one back onto the far side, so
        // no cell that the body touches is skipped. A body from 24.5 to 56.5 is tried at 24.5,
        // 40.5 and 56.5, which covers cells 1, 2 and 3. A body without size gets one sample.
        const Vector3 last = body.maxs + Vector3{GRID, GRID, GRID};
        for (float x = body.mins.x; x < last.x; x += GRID)
            for (float y = body.mins.y; y < last.y; y += GRID)
                for (float z = body.mins.z; z < last.z; z += GRID)
                    if (!IsOpen(body.Nearest({x, y, z})))
                        return false;
        return true;
    }

    MapBuilder map;

private:
    Vector3 OnGrid(int least, int most)
    {
        const auto coordinate = [&] { return float(GRID * (least + random() % (most - least + 1))); };
        return {coordinate(), coordinate(), coordinate()};
    }

    // The fixed seed gives each Jumble the same boxes and points, so a failure can be repeated.
    std::mt19937 random{1};
    std::vector<std::pair<Box, bool>> boxes;
};

bool MaySee(const Model& model, const Vector3& eye, const Vector3& point)
{
    // Visibility is kept per leaf, so the answer holds for the two whole leaves and not just for
    // these two points.
    const VisRow& row = Mod_LeafPVS(Mod_PointInLeaf(eye, &model), model);
    return Mod_RowHasBit(row, Mod_LeafBit(Mod_PointInLeaf(point, &model), model));
}

// The face that holds the point and looks the given way.
const Surface& FaceAt(const Model& model, const Vector3& point, const Vector3& normal)
{
    for (const Surface& face : model.surfaces) {
        // The bounds of a flat, axis-aligned face have no thickness, so holding the point also
        // means that it lies in the face's plane.
        Box bounds = Box::Nothing();
        for (int i = 0; i < face.numedges; ++i)
            bounds.Include({Mod_SurfaceCorner(model, face, i), Mod_SurfaceCorner(model, face, i)});
        // A face may lie on the back of its plane, in which case it looks against the plane's
        // normal.
        const Vector3 looks = face.flags & SURF_PLANEBACK ? -face.plane->normal : face.plane->normal;
        if (looks == normal && bounds.Contains({point, point}))
            return face;
    }
    throw std::runtime_error("no face at " + gamedata::ToText(point));
}

int FloorLight(const Model& model, const Vector3& point, int style)
{
    const Surface& face = FaceAt(model, point, {0, 0, 1});
    int place[2], count[2];
    for (int i = 0; i < 2; ++i) {
        const TextureAxis& axis = face.texinfo->vecs[i];
        // Projects the point onto the texture axes and counts lightmap samples from the face's
        // lowest corner.
        place[i] = (int(DotProduct(point, axis.direction) + axis.offset) - face.texturemins[i]) / LIGHTMAP_SCALE;
        // Samples sit at both ends of the face, hence one more than the number of steps.
        count[i] = face.extents[i] / LIGHTMAP_SCALE + 1;
    }
    // A face holds one block of samples per style, one after the other, each stored row by row.
    // With 17 by 17 samples, place (3, 2) in the second block is (1 * 17 + 2) * 17 + 3 = 326. A
    // style the face doesn't have counts as no light.
    for (int map = 0; map < MAX_LIGHTMAPS; ++map)
        if (face.styles[map] == style)
            return face.samples[(map * count[1] + place[1]) * count[0] + place[0]];
    return 0;
}

} // namespace

TEST(MapBuilder, EveryHullIsOpenExactlyWhereItsBoxFits)
{
    Jumble jumble;
    const Model& model = Load(jumble.map);
    for (const Hull& hull : model.hulls) {
        int open = 0;
        for (int i = 0; i < 4000; ++i) {
            const Vector3 point = jumble.AnyPoint();
            // The hull traces a point through space grown by the body's size, so its answer at a
            // point must equal testing the full body there against the boxes.
            const bool fits = jumble.Fits(Box{hull.clip_mins, hull.clip_maxs}.Moved(point));
            ASSERT_EQ(SV_HullPointContents(hull, hull.firstclipnode, point), fits ? CONTENTS_EMPTY : CONTENTS_SOLID)
                << "hull " << &hull - model.hulls << " at " << gamedata::ToText(point);
            open += fits;
        }
        // Guards against a map that is solid everywhere, which would let the comparison above pass
        // without showing much.
        EXPECT_GT(open, 10);
    }
}

TEST(MapBuilder, NoLineOfSightIsMissingFromTheVisibility)
{
    Jumble jumble;
    const Model& model = Load(jumble.map);
    int clear_lines = 0;
    for (int i = 0; i < 200000; ++i) {
        const Vector3 eye = jumble.AnyPoint(), point = jumble.AnyPoint();
        // The trace starts out as if nothing were hit, and the check shortens it on contact. A
        // fraction still at 1 means the line reached the point.
        Trace trace = UnobstructedTrace(point);
        SV_RecursiveHullCheck(model.hulls[POINT_HULL], 0, 0, 1, eye, point, trace);
        if (trace.fraction == 1 && !trace.start_solid) {
            // This checks one direction: a clear line has to be visible. Leaves marked visible
            // without need pass here, and the hairpin test below covers that side.
            ASSERT_TRUE(MaySee(model, eye, point)) << gamedata::ToText(eye) << " to " << gamedata::ToText(point);
            ++clear_lines;
        }
    }
    EXPECT_GT(clear_lines, 500);
}

TEST(MapBuilder, EveryWallIsCoveredByAFaceThatTheLeafBeforeItLists)
{
    Jumble jumble;
    const Model& model = Load(jumble.map);
    int walls = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 eye = jumble.AnyPoint();
        // Together these go through the six directions in turn.
        const int axis = i % 3, sense = i % 2;
        Vector3 wall = eye, normal = {};
        // Picks the side of the eye's own cell in that direction. For an eye at 40.5 the cell is
        // 2, so the wall is at 32 facing up the axis, or at 48 facing down it.
        const int cell = int(eye[axis]) / Jumble::GRID + sense;
        wall[axis] = float(cell * Jumble::GRID);
        normal[axis] = sense ? -1 : 1;
        // One unit behind the wall must be solid while the eye is in the open; otherwise there is
        // no surface at this place.
        if (!jumble.IsOpen(eye) || jumble.IsOpen(wall - normal))
            continue;
        const auto listed = Mod_PointInLeaf(eye, &model).marksurfaces;
        // FaceAt throws if no face covers the spot, and the count fails if the leaf lists the face
        // twice or not at all.
        ASSERT_EQ(std::ranges::count(listed, &FaceAt(model, wall, normal)), 1) << gamedata::ToText(wall);
        ++walls;
    }
    EXPECT_GT(walls, 300);
}

TEST(MapBuilder, TheFarArmOfAHairpinIsHidden)
{
    MapBuilder map;
    // The arms run along y 0 to 64 and y 256 to 320 and meet only in the passage at x 512, so no
    // straight line joins their closed ends.
    map.Room({{0, 0, 0}, {512, 64, 64}});
    map.Room({{512, 0, 0}, {576, 320, 64}});
    map.Room({{0, 256, 0}, {512, 320, 64}});
    const Model& model = Load(map);

    EXPECT_TRUE(MaySee(model, {32, 32, 32}, {544, 32, 32}));
    EXPECT_FALSE(MaySee(model, {32, 32, 32}, {32, 288, 32}));
}

TEST(MapBuilder, TheLaterBoxDressesASurfaceAndWaterHasTwoSides)
{
    MapBuilder map;
    map.Room({{0, 0, 0}, {256, 256, 128}}, {"wall", "ceiling", "floor"});
    map.Solid({{16, 16, 32}, {48, 48, 64}}, {"side", "top", "underside"});
    // The pool hangs below the room and its surface lies level with the floor, so water replaces
    // the floor there, facing both up and down.
    map.Liquid({{128, 128, -64}, {192, 192, 0}}, "*water", "basin");
    map.Sky({{128, 128, 128}, {192, 192, 144}});
    const Model& model = Load(map);

    constexpr Vector3 UP = {0, 0, 1}, EAST = {1, 0, 0};
    const struct {
        Vector3 point, normal;
        const char* texture;
    } cases[] = {{{100, 100, 0}, UP, "floor"},  {{100, 100, 128}, -UP, "ceiling"}, {{0, 100, 100}, EAST, "wall"},
                 {{30, 30, 64}, UP, "top"},     {{30, 30, 32}, -UP, "underside"},  {{48, 30, 40}, EAST, "side"},
                 {{150, 150, 0}, UP, "*water"}, {{150, 150, 0}, -UP, "*water"},    {{150, 150, -64}, UP, "basin"},
                 {{150, 150, 128}, -UP, "sky"}};
    for (const auto& [point, normal, texture] : cases)
        EXPECT_STREQ(FaceAt(model, point, normal).texinfo->texture->name, texture);
}

TEST(MapBuilder, LightFadesWithDistanceCastsShadowsAndKeepsItsStyle)
{
    MapBuilder map = gamedata::OneRoom();
    // The block stands between the light and x = 96. The point at x = -96 is just as far away but
    // has a clear view, so the difference between the two is the shadow alone.
    map.Solid({{32, -64, 0}, {48, 64, 256}});
    map.lighting.ambient = 10;
    map.AddLight({.origin = {0, 0, 32}, .style = 5});
    const Model& model = Load(map);

    EXPECT_GT(FloorLight(model, {-32, 0, 0}, 5), FloorLight(model, {-96, 0, 0}, 5));
    EXPECT_GT(FloorLight(model, {-96, 0, 0}, 5), 30);
    EXPECT_EQ(FloorLight(model, {96, 0, 0}, 5), 0);
    // Ambient light is stored under style 0, apart from the light's own style 5, and still reaches
    // the shadow.
    EXPECT_EQ(FloorLight(model, {96, 0, 0}, 0), 10);
}
