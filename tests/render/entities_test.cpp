/*
 * Places alias models, sprites, a weapon and a static entity in a small room, renders it and
 * checks the colour seen toward chosen points. Some tests also call the lighting, posing and skin
 * functions directly, where a picture would not show the exact number. The settings, clock and
 * entity fields are shared state that carries from one check to the next within a test, so the
 * order of the steps matters. Expected colours depend on the room's light, unless r_fullbright
 * takes shading away.
 */
#include "render/stage.h"

#include "gamedata/sprite.h"
#include "models/vertex_normals.h"
#include "render/alias_lighting.h"
#include "render/alias_models.h"
#include "render/efrags.h"
#include "render/scene.h"
#include "render/skins.h"

using namespace stage;

namespace {

constexpr Box CUBE = {{-16, -16, -16}, {16, 16, 16}};
constexpr uint8_t SHIRT = 16, TROUSERS = 96;

// The name is more than a label, since the lighting treats some model names, such as flames and
// bolts, differently.
Model& Cube(const char* name, uint8_t color)
{
    return Load(name, WriteAliasModel(gamedata::BoxModel(CUBE, color)));
}

// A mesh is shaded, so only the proportions of its colour are known.
MATCHER_P(HasHueOf, color, "has the hue of " + testing::PrintToString(color))
{
    // The sample's share of the colour's total gives the brightness, and the sample must then
    // match the colour scaled by it. The floor of 0.2 keeps near-black from passing as any hue.
    // The colour itself must not be black, as its sum is the divisor.
    const double brightness = (arg.red + arg.green + arg.blue) / (color.red + color.green + color.blue);
    return brightness > 0.2 && testing::Value(arg, Shows(color * brightness));
}

// Models store an index in place of a normal, so a reordered table would still load but shade
// every model wrongly.
TEST(VertexNormals, KeepTheOrderThatModelFilesRelyOn)
{
    const struct {
        int index;
        VertexNormal normal;
    } cases[] = {{1, {-0.442863f, 0.238856f, 0.864188f}},
                 {5, {0, 0, 1}},
                 {41, {0.850651f, 0.525731f, 0}},
                 {116, {-0.850651f, -0.525731f, 0}}};
    for (const auto& [index, normal] : cases)
        EXPECT_EQ(avertexnormals[index], normal) << index;
    for (const auto& [x, y, z] : avertexnormals)
        EXPECT_NEAR(std::hypot(x, y, z), 1, 1e-5);
}

TEST(AliasLighting, ShadingTurnsWithTheModel)
{
    // The rows hold a factor per normal. A negative yaw must wrap round to a row of its own and
    // not index before the table.
    const struct {
        float yaw;
        std::vector<float> factors;
    } cases[] = {{22, {1.23f, 1.30f, 1.47f, 1.35f, 1.56f, 1.71f, 1.37f, 1.38f}},
                 {90, {1.60f, 1.44f, 1.68f, 1.22f, 1.49f, 1.71f, 0.93f, 0.99f}},
                 {-90, {1.60f, 1.78f, 1.68f, 1.93f, 1.86f, 1.71f, 1.97f, 1.99f}}};
    for (const auto& [yaw, factors] : cases) {
        const ShadeRow& row = R_ShadeRow(yaw);
        EXPECT_EQ(std::vector(row.begin(), row.begin() + 8), factors) << yaw;
        // A byte can exceed the last normal, so the rest of the row is filled with a neutral 1.
        EXPECT_EQ(row[255], 1);
    }
}

TEST(AliasLighting, KeepsToItsFloorsAndCeilings)
{
    Enter(Room(2));
    Model& model = Cube("progs/cube.mdl", RED.index);
    const Entity& monster = Place(model, {});
    // The number 1 makes this entity a player, which has a higher floor of light than a monster.
    const Entity& player = Place(model, {}, 1);
    const Entity& flame = Place(Cube("progs/flame2.mdl", RED.index), {});
    const Entity& bolt = Place(Cube("progs/bolt3.mdl", RED.index), {});
    cl.viewent.model = &model;
    // Multiplying by 200 turns the shade factor back into a light level.
    const auto level = [](const Entity& entity) { return std::lround(R_AliasLight(entity).shadelight * 200); };

    EXPECT_EQ(level(monster), 2);
    EXPECT_EQ(level(player), 8);
    EXPECT_EQ(level(cl.viewent), 24);
    EXPECT_EQ(level(flame), 255);
    EXPECT_TRUE(R_AliasLight(monster).floor_height);
    EXPECT_FALSE(R_AliasLight(flame).floor_height);
    EXPECT_FALSE(R_AliasLight(bolt).floor_height);

    // The light is 100 away and adds its radius less that distance, so 50 adds nothing and 150
    // gives 2 + 50 = 52. Ambient and shade together may reach 192: at 208 both would be 110,
    // leaving 192 - 110 = 82 for shade. At 1000 ambient stops at 128, leaving 64.
    DLight& light = AddLight({100, 0, 0}, 0);
    for (const auto& [radius, expected] : {std::pair{50, 2}, {150, 52}, {208, 82}, {1000, 64}}) {
        light.radius = float(radius);
        EXPECT_EQ(level(monster), expected) << radius;
    }
}

TEST(AliasModels, StandBetweenPillarAndWallAndCastShadows)
{
    MapBuilder map = Room();
    // Seen from the origin, the line to y = 10 on the cube passes x = 64 at y = 5.7 and hits the
    // pillar, while the line to y = -8 misses it.
    map.Solid({{64, 2, -128}, {72, 32, 128}}, "green");
    Enter(map);
    Entity& cube = Place(Cube("progs/cube.mdl", RED.index), AHEAD);
    // The model has no such skin, yet it must still be drawn in its own colour.
    cube.skinnum = 200;
    for (const char* order : {"gl_texsort 0", "gl_texsort 1"}) {
        Set(order);
        EXPECT_THAT(ColorAt({112, -8, 0}), HasHueOf(RED));
        EXPECT_THAT(ColorAt({112, 10, 0}), Shows(GREEN));
        EXPECT_THAT(ColorAt({112, -24, 0}), Shows(BROWN));
    }
    Set("r_fullbright 1");
    EXPECT_THAT(ColorAt({112, -8, 0}), Shows(RED));

    Set("r_fullbright 0");
    cube.origin = {230, -64, -64};
    // The cube's centre is 64 above the floor, and the shadow is shifted by 0.707 of the height.
    // The sample lies one unit above the floor.
    const Vector3 floor = {230 - 64 * 0.707f, -64, -127};
    EXPECT_THAT(ColorAt(floor), Shows(BROWN));
    Set("r_shadows 1");
    EXPECT_LT(ColorAt(floor).red, BROWN.red * 0.55);

    // Behind the viewer the model is culled, so it adds no polygons.
    cube.origin = {-128, 0, 0};
    Render();
    EXPECT_EQ(r_alias_polys, 0);
}

TEST(AliasModels, GlideBetweenPoses)
{
    Enter(Room());
    gamedata::AliasModel mesh = gamedata::BoxModel(CUBE, RED.index, 3);
    for (Vector3& position : mesh.frames[1].poses[0].positions)
        position.y += 96;
    // Poses are numbered across frames, so this group owns poses 2 and 3, each shown for half a
    // second.
    mesh.frames[2] = {{mesh.frames[0].poses[0], mesh.frames[1].poses[0]}, 0.5f};
    Entity& entity = Place(Load("progs/slider.mdl", WriteAliasModel(mesh)), AHEAD);
    // The cube's red has almost no green in it, unlike the wall behind.
    const auto stands_at = [](float y) { return ColorAt({112, y, 0}).green < 5; };

    entity.frame = 1;
    EXPECT_TRUE(stands_at(96));

    Set("r_interpolate_animation 1");
    EXPECT_TRUE(stands_at(0));
    // Half of the tenth of a second that a change takes puts the cube halfway, at 48. A pause
    // drops the blend and shows the final pose.
    cl.time += 0.05;
    EXPECT_TRUE(stands_at(48));
    EXPECT_FALSE(stands_at(96));
    cl.paused = PAUSED_BY_SERVER;
    EXPECT_TRUE(stands_at(96));
    cl.paused = 0;

    const AliasHeader& header = Mod_Extradata(*entity.model);
    entity.frame = 2;
    // 200.5 / 0.5 = 401 is odd, which selects the group's second pose, 2 + 1 = 3. An eighth of a
    // second later 0.125 / 0.5 = 0.25 of the change is done.
    cl.time = 200.5;
    EXPECT_EQ(R_AliasSetupFrame(entity, header).to, 3);
    cl.time += 0.125;
    EXPECT_NEAR(R_AliasSetupFrame(entity, header).blend, 0.25, 1e-3);

    // As after a change from a model with more poses.
    entity.pose2 = 99;
    entity.frame = 99;
    Set("developer 1");
    // An unknown frame falls back to frame 0, and the stale pose must not be read.
    EXPECT_TRUE(stands_at(0));
    EXPECT_EQ(TakeOutput(), "R_AliasSetupFrame: no such frame 99\n");
}

TEST(PlayerSkins, BrightRowsRunBackwards)
{
    // The high digit colours the shirt, the low one the trousers. Row 4 runs forward, so 16
    // becomes 64; row 13 starts at 208 and is reversed, so 96 becomes 223 and 111 becomes 208.
    // Entries outside both ranges keep their value.
    const auto table = R_PlayerTranslation(0x4d);
    for (const auto& [from, to] : {std::pair{15, 15}, {16, 64}, {31, 79}, {32, 32}, {96, 223}, {111, 208}, {112, 112}})
        EXPECT_EQ(table[from], to) << from;
}

TEST(PlayerSkins, FollowColoursAndSkinNumber)
{
    Enter(Room());
    // The shirt uses the last shade of its range because a reversed row maps that one to the row's
    // first colour.
    gamedata::AliasModel mesh = gamedata::BoxModel(CUBE, SHIRT + 15);
    mesh.skins.push_back(gamedata::BoxModel(CUBE, TROUSERS).skins[0]);
    Model& model = Load("progs/dummy.mdl", WriteAliasModel(mesh));
    model.flags |= MF_PLAYER;
    Entity& player = Place(model, AHEAD, 1);
    Entity& corpse = Place(model, {128, 64, 0});
    player.colormap = corpse.colormap = 1;
    const Color undyed = {31, 31, 31};
    // Full brightness makes exact colours comparable, and the mip value of 99 must still leave a
    // skin that can be drawn.
    Set("r_fullbright 1; gl_playermip 99");

    cl.scores[0].colors = RED.index | BLUE.index / 16;
    // The dyed texture is made here and not while drawing, so this call has to follow a change of
    // colours or skin. The corpse borrows the texture through its colormap.
    R_TranslatePlayerSkin(0);
    EXPECT_THAT(ColorAt(player.origin), Shows(RED));
    EXPECT_THAT(ColorAt(corpse.origin), Shows(RED));
    Set("r_colored_dead_bodies 0");
    EXPECT_THAT(ColorAt(corpse.origin), Shows(undyed));

    player.skinnum = 1;
    R_TranslatePlayerSkin(0);
    EXPECT_THAT(ColorAt(player.origin), Shows(BLUE));

    player.skinnum = 2;
    R_TranslatePlayerSkin(0);
    EXPECT_EQ(TakeOutput(), "(0): Invalid player skin #2\n");
    Set("gl_nocolors 1");
    EXPECT_THAT(ColorAt(player.origin), Shows(undyed));
}

TEST(Weapon, StaysOutOfWallsAndFadesWithItsOwner)
{
    Enter(Room());
    r_refdef.vieworg = {240, 0, 0};
    cl.viewent.model = &Cube("progs/gun.mdl", RED.index);
    // The gun lies wholly behind the wall at 256, so it shows only because the weapon gets a
    // nearer depth range.
    cl.viewent.origin = {288, 0, 0};
    cl.stats[STAT_HEALTH] = 100;
    Set("r_fullbright 1");
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(RED));

    for (const std::string variable : {"r_drawviewmodel", "r_drawentities"}) {
        Set(variable + " 0");
        EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN)) << variable;
        Set(variable + " 1");
    }

    // Invisibility blends the weapon at 0.4 over the wall.
    cl.items = IT_INVISIBILITY;
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(RED * 0.4 + BROWN * 0.6));
    cl.stats[STAT_HEALTH] = 0;
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN));

    cl.stats[STAT_HEALTH] = 100;
    cl.viewent.model = cl.worldmodel; // a server can name any model
    EXPECT_THAT(ColorAt(FAR_WALL), Shows(BROWN));
}

TEST(Sprites, FaceTheViewerShowHolesAndPlayTheirGroups)
{
    Enter(Room(FULL_LIGHT / 2));
    // Only the top left quarter is opaque, which reveals both holes and any rotation.
    const auto corner = [](int x, int y) { return x < 32 && y < 32 ? RED.index : gamedata::TRANSPARENT_INDEX; };
    gamedata::Sprite sprite = gamedata::SpriteOf({Image::Paint(64, 64, corner)});
    sprite.frames.push_back({{Plain(RED), Plain(GREEN), Plain(BLUE)}, 0.1f});
    Entity& entity = Place(Load("progs/flat.spr", WriteSprite(sprite)), AHEAD);
    const Vector3 top_left = {128, 16, 16}, top_right = {128, -16, 16};

    // A sprite that faces the viewer ignores this roll; the one that turns with its entity carries
    // its red corner to the top right.
    entity.angles = {0, 0, 90};
    EXPECT_THAT(ColorAt(top_left), Shows(RED));
    EXPECT_THAT(ColorAt(top_right), Shows(BROWN * 0.5));

    entity.frame = 1;
    entity.syncbase = 0.1f;
    // The group lasts 0.3 seconds and syncbase adds 0.1, so 2.95 becomes 3.05, which is 0.05 into
    // a cycle and shows red.
    for (const auto& [time, color] : {std::pair{2.95, RED}, {3.05, GREEN}, {3.15, BLUE}, {3.25, RED}}) {
        cl.time = time;
        EXPECT_THAT(ColorAt(AHEAD), Shows(color)) << time;
    }

    sprite.orientation = gamedata::Sprite::TURNS_WITH_ENTITY;
    entity.model = &Load("progs/turned.spr", WriteSprite(sprite));
    entity.frame = 5;
    EXPECT_THAT(ColorAt(top_right), Shows(RED));
    EXPECT_THAT(TakeOutput(), testing::HasSubstr("R_DrawSprite: no such frame 5\n"));
}

// Follows the link that both an entity's fragments and the free list use; an empty list counts 0.
int Length(const Efrag* list)
{
    return list ? 1 + Length(list->entnext) : 0;
}

TEST(StaticEntities, AreDrawnOnceFromAnyOfTheirLeaves)
{
    MapBuilder map = Room();
    // The water surface at -8 cuts through the torch, which therefore lies in several leaves.
    map.Liquid({{-256, -256, -128}, {256, 256, -8}});
    Enter(map);
    Set("r_novis 1");
    Entity& torch = cl_static_entities[0];
    torch.model = &Cube("progs/torch.mdl", RED.index);
    torch.origin = AHEAD;
    R_AddEfrags(torch);
    EXPECT_GT(Length(torch.efrag), 1);
    EXPECT_FALSE(torch.topnode->IsLeaf());

    // The second pass shows that the mark against drawing twice is renewed with each frame.
    for (int frame = 0; frame < 2; frame++) {
        EXPECT_THAT(ColorAt(AHEAD), HasHueOf(RED));
        EXPECT_EQ(r_alias_polys, Mod_Extradata(*torch.model).numtris);
    }

    R_RemoveEfrags(torch);
    EXPECT_THAT(ColorAt(AHEAD), Shows(BROWN));
    // Every fragment must return to the free list, or later entities would run short.
    EXPECT_EQ(Length(cl.free_efrags), MAX_EFRAGS);

    cl.free_efrags = nullptr;
    R_AddEfrags(torch);
    EXPECT_THAT(TakeOutput(), testing::HasSubstr("Too many efrags!\n"));
}

} // namespace
