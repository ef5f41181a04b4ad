/*
 * Writes small alias models in memory, loads them and checks the result or the error, and also
 * calls the mesh builder and the skin fill directly. Two of the tests overwrite a number in
 * TinyModel at a fixed byte offset, so a change to its layout moves the offsets they use.
 */
#include "loading.h"

#include "gamedata/alias_model.h"
#include "models/alias/mesh.h"
#include "models/alias/skins.h"

namespace {

using gamedata::Bytes;
using gamedata::ByteWriter;
using testing::ElementsAre;

// One back-facing triangle on a 4 x 2 skin: a single frame, then a group of two poses.
Bytes TinyModel()
{
    // The header takes 84 bytes, with the version at 4 and the counts and the skin's size from 48
    // to 71. Then come the skin at 84, its vertices at 96, the triangle at 132, the first frame at
    // 148 and the group at 188.
    ByteWriter file;
    file.Text("VKPO").Long(6).Vector({1, 2, 4}).Vector({-100, 0, 0}).Float(9).Vector({0, 0, 0});
    file.Long(1).Long(4).Long(2).Long(3).Long(1).Long(2).Long(SYNC_RANDOM).Long(MF_ROTATE).Float(22);
    file.Long(0).Append(Bytes{0, 1, 2, 3, 4, 5, 6, 7});
    file.Long(0).Long(0).Long(0).Long(1).Long(1).Long(0).Long(0).Long(3).Long(1);
    file.Long(0).Long(2).Long(0).Long(1);

    // A name fills its 16 bytes without a zero. The three vertices differ in x alone, which tells
    // both pose and vertex apart.
    const auto pose = [&](const char* name, int x) {
        file.Append(Bytes{100, 100, 100, 0, 150, 120, 110, 0}).Text(name);
        for (int vertex = 0; vertex < 3; ++vertex)
            file.Byte(x + vertex).Byte(0).Byte(0).Byte(5);
    };
    file.Long(0);
    pose("sixteen_letters!", 10);
    file.Long(1).Long(2).Append(Bytes{110, 90, 100, 0, 120, 120, 130, 0}).Float(0.25).Float(0.75);
    pose("in_a_group_first", 20);
    pose("in_a_group_later", 30);
    return file.bytes;
}

// The counts of a mesh's primitives.
std::vector<int> Primitives(const AliasMesh& mesh)
{
    std::vector<int> counts;
    // A positive count is a strip, a negative one a fan, and 0 ends the list. Two texture
    // coordinates follow for each vertex, hence the step: -3 is followed by 6 values.
    for (const AliasCommand* command = mesh.commands.data(); command->count; command += 1 + 2 * abs(command->count))
        counts.push_back(command->count);
    return counts;
}

AliasMesh MeshOf(const std::vector<AliasTriangle>& triangles)
{
    return GL_BuildAliasTris(triangles, std::vector<SkinVertex>(400), 8, 8);
}

using AliasLoader = ModelLoading;

TEST_F(AliasLoader, ReadsFramesSkinsAndMesh)
{
    Model& model = Load("t.mdl", TinyModel());
    EXPECT_EQ(model.type, MOD_ALIAS);
    EXPECT_EQ(model.flags, MF_ROTATE);
    EXPECT_EQ(model.synctype, SYNC_RANDOM);
    // The bounds span the boxes of both frames, scaled and moved: x is 100 * 1 - 100 = 0, y is 90
    // * 2 = 180 from the group, and z is 100 * 4 = 400.
    EXPECT_EQ(model.mins, (Vector3{0, 180, 400}));
    EXPECT_EQ(model.maxs, (Vector3{50, 240, 520}));

    const AliasHeader& header = Mod_Extradata(model);
    EXPECT_EQ(header.size, 2);
    EXPECT_EQ(header.Skin(0).back(), 7);
    EXPECT_STREQ(header.Frames()[0].name, "sixteen_letters");
    const AliasFrameDesc& group = header.Frames()[1];
    EXPECT_THAT((std::array{group.firstpose, group.numposes, header.numposes}), ElementsAre(1, 2, 3));
    EXPECT_EQ(group.interval, 0.25);
    EXPECT_STREQ(group.name, "");

    // Vertices stand in the order the mesh draws them, here 2, 0, 1, not in the file's.
    const std::span pose = header.Pose(2);
    EXPECT_THAT((std::array{pose[0].v[0], pose[1].v[0], pose[2].v[0]}), ElementsAre(32, 30, 31));
    const AliasCommand* commands = header.Commands();
    EXPECT_EQ(commands[0].count, -3);
    // Coordinates aim at the middle of a pixel: 3 on a skin 4 wide gives 3.5 / 4.
    EXPECT_EQ(commands[1].coordinate, 3.5 / 4);
    EXPECT_EQ(commands[2].coordinate, 1.5 / 2);
    EXPECT_EQ(commands[5].coordinate, (1.5 + 2) / 4) << "on the seam, so moved to the skin's back half";
    EXPECT_EQ(commands[7].count, 0);

    EXPECT_EQ(Mod_ForName("progs/player.mdl", true)->flags & MF_PLAYER, MF_PLAYER);
}

TEST_F(AliasLoader, TakesAGroupWithoutAnIntervalAndTrailingBytes)
{
    Bytes file = ByteWriter{TinyModel()}.Text("an editor's own data").bytes;
    // Byte 204 holds the group's first interval, 0.25; a 0 there is replaced by 0.1.
    gamedata::PatchLong(file, 204, 0);
    EXPECT_EQ(Mod_Extradata(Load("t.mdl", file)).Frames()[1].interval, 0.1f);
}

TEST_F(AliasLoader, SkinGroupsFillFourTextureNumbers)
{
    gamedata::AliasModel source = gamedata::BoxModel();
    source.skins.clear();
    for (const int pictures : {2, 6, 1})
        source.skins.emplace_back(pictures, gamedata::Image(8, 8));
    const AliasHeader& header = Mod_Extradata(Load("t.mdl", WriteAliasModel(source)));
    const int n = header.gl_texturenum[0][0];
    EXPECT_THAT(header.gl_texturenum[0], ElementsAre(n, n + 1, n, n + 1));
    // The second skin's six pictures are n + 2 to n + 7. The fifth and sixth wrap round to the
    // first two slots, over n + 2 and n + 3.
    EXPECT_THAT(header.gl_texturenum[1], ElementsAre(n + 6, n + 7, n + 4, n + 5));
    EXPECT_THAT(header.gl_texturenum[2], testing::Each(n + 8));
}

TEST_F(AliasLoader, RefusesBadHeadersAndDamage)
{
    const auto error_with = [](int offset, int value) {
        Bytes file = TinyModel();
        gamedata::PatchLong(file, offset, value);
        return ErrorOf("t.mdl", file);
    };
    EXPECT_EQ(error_with(4, 5), "Mod_LoadAliasModel: t.mdl has wrong version number (5 should be 6)");
    EXPECT_EQ(error_with(48, 33), "Mod_LoadAllSkins: Invalid # of skins: 33\n");
    EXPECT_EQ(error_with(56, 481), "Mod_LoadAliasModel: model t.mdl has a skin taller than 480");
    EXPECT_EQ(error_with(60, 0), "Mod_LoadAliasModel: model t.mdl has no vertices");
    EXPECT_EQ(error_with(60, 4097), "Mod_LoadAliasModel: model t.mdl has too many vertices (4097, max = 4096)");
    EXPECT_EQ(error_with(64, 0), "Mod_LoadAliasModel: model t.mdl has no triangles");
    EXPECT_EQ(error_with(64, 4097), "Mod_LoadAliasModel: model t.mdl has too many triangles (4097, max = 4096)");
    EXPECT_EQ(error_with(68, 0), "Mod_LoadAliasModel: invalid # of frames 0 in t.mdl");

    EXPECT_THAT(error_with(52, 0), IsDamaged("t.mdl", "a skin of 0 x 2"));
    EXPECT_THAT(error_with(68, 3), IsDamaged("t.mdl", "a frame is cut short"));
    // 136 is the triangle's first vertex number, and 192 the group's count of poses.
    EXPECT_THAT(error_with(136, 3), IsDamaged("t.mdl", "bad vertex number 3"));
    EXPECT_THAT(error_with(192, 0), IsDamaged("t.mdl", "0 poses"));
    EXPECT_THAT(ErrorOf("t.mdl", WriteAliasModel(gamedata::BoxModel({{0, 0, 0}, {1, 1, 1}}, 1, 257))),
                IsDamaged("t.mdl", "more than 256 poses"));
    SurviveDamage("t.mdl", TinyModel());
}

TEST(AliasMesh, CoversTrianglesWithTheLongestFansAndStrips)
{
    const AliasMesh quad = MeshOf({{true, {0, 1, 2}}, {true, {0, 2, 3}}});
    EXPECT_THAT(Primitives(quad), ElementsAre(-4)) << "a fan wins a tie";
    EXPECT_THAT(quad.vertex_order, ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Primitives(MeshOf({{true, {0, 1, 2}}, {false, {0, 2, 3}}})), ElementsAre(-3, -3));
    // Both run along the shared edge from 2 to 0, so they wind in opposite ways and cannot be
    // joined.
    EXPECT_THAT(Primitives(MeshOf({{true, {0, 1, 2}}, {true, {2, 0, 3}}})), ElementsAre(-3, -3));
    // The edge from 1 to 1 fits itself, so a triangle could follow itself without end; -4 stands
    // for two triangles.
    EXPECT_THAT(Primitives(MeshOf({{true, {0, 1, 1}}, {true, {0, 1, 1}}})), ElementsAre(-4)) << "each only once";

    std::vector<AliasTriangle> band;
    band.reserve(300);
    // Every odd triangle swaps its first two corners, (0, 1, 2) then (2, 1, 3), as a strip
    // alternates. 300 triangles need 302 vertices.
    for (int n = 0; n < 300; ++n)
        band.push_back({true, {n + n % 2, n + 1 - n % 2, n + 2}});
    const AliasMesh strip = MeshOf(band);
    EXPECT_THAT(Primitives(strip), ElementsAre(302));
    EXPECT_TRUE(std::ranges::is_sorted(strip.vertex_order));
}

TEST(AliasSkin, TheBackgroundTakesTheColoursThatBorderOnIt)
{
    // The fill starts at the first pixel. In the example the second pixel borders on 4 and 5 and
    // takes the 5 below it; the one under the first takes the 0 just written above, not the 5
    // beside it. The right column keeps its 9, as the 4s cut it off.
    const auto filled = [](Bytes pixels, int width) {
        Mod_FloodFillSkin(pixels, width);
        return pixels;
    };
    // clang-format off
    EXPECT_EQ(filled({9, 9, 4, 9,
                      9, 5, 4, 9}, 4),
               (Bytes{0, 5, 4, 9,
                      0, 5, 4, 9})) << "the last neighbour looked at counts, even one just filled";
    // clang-format on
    EXPECT_EQ(filled({0, 3}, 2), (Bytes{0, 3}));
    // A background of 0 or 255 leaves the skin as it is.
    EXPECT_EQ(filled({255, 3}, 2), (Bytes{255, 3}));
}

} // namespace
