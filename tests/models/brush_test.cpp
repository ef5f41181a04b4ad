/*
 * Builds small map files, loads them through the model loader and checks the tables that result,
 * or the error that a damaged file ends in. The fixture holds one TinyMap whose lumps are patched
 * by byte offset; LoadMap and MapError turn them into a file and read it afresh as t.bsp. Patches
 * pile up within a test, so the order of its steps matters, and the long tables of faults start
 * from a new TinyMap for each case. References into a model's tables hold only until the next
 * load.
 */
#include "loading.h"

#include "foundation/crc.h"
#include "foundation/cvar.h"
#include "server/hull_trace.h"

#include <algorithm>

namespace {

using gamedata::Bytes;
using gamedata::ByteWriter;
using gamedata::Lump;
using gamedata::PatchLong;
using gamedata::PatchShort;
using testing::ElementsAre;

class BrushLoader : public ModelLoading {
protected:
    Model& LoadMap() { return Load("t.bsp", map.Build()); }
    std::string MapError() { return ErrorOf("t.bsp", map.Build()); }
    // A texinfo record is 40 bytes with the flags in the last four, so 36 is the flags word of
    // record 0. SetFace and SetTextures write other lumps and leave the flag in place.
    void MakeSpecial() { PatchLong(map[Lump::TexInfo], 36, TEX_SPECIAL); }

    // Clip nodes that each lead to the next, on the front side or on both.
    void ChainClipNodes(int count, bool both_sides)
    {
        ByteWriter nodes;
        // Each round writes node next - 1. With a count of 3, node 0 leads to 1, node 1 to 2, and
        // node 2 ends in CONTENTS_EMPTY, so the chain has neither a cycle nor a bad number.
        for (int next = 1; next <= count; ++next) {
            const int child = next < count ? next : CONTENTS_EMPTY;
            nodes.Long(0).Short(child).Short(both_sides ? child : CONTENTS_SOLID);
        }
        map[Lump::ClipNodes] = nodes.bytes;
    }

    // A second node, with this many of the faces.
    void AddNodeInFront(int faces)
    {
        // The 24 bytes are a plane number, two children, 14 zero bytes for the bounds and the
        // first face, and the face count. A negative child names leaf -1 - child, so -2 is leaf 1
        // and -1 is leaf 0.
        map[Lump::Nodes] =
            ByteWriter{map[Lump::Nodes]}.Long(0).Short(-2).Short(-1).Append(Bytes(14)).Short(faces).bytes;
        PatchShort(map[Lump::Nodes], 4, 1);
    }

    TinyMap map;
};

TEST_F(BrushLoader, ReadsEveryLump)
{
    const Model& model = LoadMap();
    EXPECT_EQ(model.type, MOD_BRUSH);
    EXPECT_STREQ(model.entities, "{}");
    // The file gives (0, -2, 0) to (1, 1, 5), and the loader widens each side by one, to (-1, -3,
    // -1) and (2, 2, 6). The farthest reach on each axis is 2, 3 and 6, and the root of 4 + 9 + 36
    // is the radius of 7.
    EXPECT_EQ(model.mins, (Vector3{-1, -3, -1}));
    EXPECT_EQ(model.radius, 7);
    EXPECT_EQ(model.planes[1].signbits, 0b101);

    const Surface& face = model.modelsurfaces.front();
    EXPECT_EQ(face.flags, SURF_PLANEBACK);
    // The t axis has an offset of -4, so t runs from -4 to 12. Rounded outwards to steps of 16
    // that is -16 to 16, an extent of 32. For s, 0 to 32 is already on the steps.
    EXPECT_THAT(face.texturemins, ElementsAre(0, -16));
    EXPECT_THAT(face.extents, ElementsAre(32, 32));
    EXPECT_EQ(face.samples, &model.lightdata[1]);
    EXPECT_EQ(Mod_SurfaceCorner(model, face, 2), (Vector3{32, 16, 0})) << "an edge walked backwards";
    EXPECT_STREQ(face.texinfo->texture->name, "wall");
    EXPECT_EQ(face.texinfo->texture->pixels.size(), 340u);

    const Leaf& open = Mod_PointInLeaf({0, 0, 0.01f}, &model);
    EXPECT_EQ(&open, &model.leafs[1]);
    EXPECT_EQ(open.parent, &model.nodes[0]);
    EXPECT_EQ(open.maxs, (Vector3{4, 5, 6}));
    EXPECT_THAT(open.ambient_sound_level, ElementsAre(0, 9, 0, 0));
    EXPECT_EQ(open.marksurfaces.front(), &face);
    EXPECT_EQ(&Mod_PointInLeaf({0, 0, 0}, &model), &model.leafs[0]) << "a point on the plane is behind it";

    // Hull 0 is derived from the drawing nodes, with each leaf replaced by its contents: leaf 1 is
    // empty and leaf 0 solid.
    EXPECT_THAT(model.hulls[0].clipnodes[0].children, ElementsAre(CONTENTS_EMPTY, CONTENTS_SOLID));
    EXPECT_EQ(model.hulls[2].clipnodes[0].planenum, 1);
    EXPECT_EQ(model.hulls[2].clip_maxs, (Vector3{32, 32, 64}));

    PatchLong(map[Lump::Leafs], 28, CONTENTS_WATER);
    EXPECT_TRUE(LoadMap().surfaces[0].flags & SURF_UNDERWATER);
}

TEST_F(BrushLoader, OptionalLumpsMayBeEmpty)
{
    for (const Lump lump : {Lump::Textures, Lump::Lighting, Lump::Visibility, Lump::Entities, Lump::ClipNodes})
        map[lump].clear();
    const Model& model = LoadMap();
    EXPECT_EQ(model.texinfo[0].texture, &r_notexture);
    EXPECT_EQ(model.surfaces[0].samples, nullptr);
    EXPECT_EQ(model.entities, nullptr);
    EXPECT_EQ(Mod_LeafPVS(model.leafs[1], model)[0], 0xff);
    // The head is 0 and so is the number of clip nodes. A head equal to that number means an empty
    // tree and becomes CONTENTS_EMPTY instead of an error.
    EXPECT_EQ(model.hulls[1].firstclipnode, CONTENTS_EMPTY);
}

TEST_F(BrushLoader, TakesDegenerateFacesAndNumbersThatNothingDependsOn)
{
    PatchLong(map[Lump::Planes], 16, 77);
    PatchLong(map[Lump::Models], 52, 100000);
    map[Lump::Vertexes] = ByteWriter{map[Lump::Vertexes]}.Vector({NAN, 1e30f, 0}).bytes;
    // The light of the face starts at byte 1 and needs nine samples, but only one is left. It
    // reads 100, and the missing ones read as zero.
    map[Lump::Lighting].resize(2);
    const Model& model = Load("t.bsp", ByteWriter{map.Build()}.Text("notes of some tool").bytes);
    EXPECT_EQ(model.numleafs, 1);
    EXPECT_THAT(Bytes(model.surfaces[0].samples, model.surfaces[0].samples + 3), ElementsAre(100, 0, 0));

    map[Lump::TexInfo] = ByteWriter().Vector({INFINITY, 0, 0}).Append(Bytes(28)).bytes;
    EXPECT_THAT(LoadMap().surfaces[0].extents, ElementsAre(0, 0));

    PatchShort(map[Lump::Faces], 8, 0);
    EXPECT_THAT(LoadMap().surfaces[0].extents, ElementsAre(0, 0));
    map.SetTextures({"*water"});
    PatchLong(map[Lump::Textures], 8 + 16, 0);
    const Surface& liquid = LoadMap().surfaces[0];
    EXPECT_TRUE(liquid.flags & SURF_TURB) << "a texture without pixels keeps its name";
    EXPECT_TRUE(std::ranges::equal(liquid.texinfo->texture->pixels, r_notexture.pixels));
}

TEST_F(BrushLoader, TreesMayShareBranchesOrHaveNoNodes)
{
    AddNodeInFront(0);
    PatchShort(map[Lump::Nodes], 6, 1);
    map[Lump::ClipNodes] = ByteWriter{map[Lump::ClipNodes]}.Long(0).Short(0).Short(CONTENTS_WATER).bytes;
    // Offsets 40, 44 and 48 are the heads of hulls 1 to 3. With two clip nodes, head 2 is one past
    // the last and means an empty tree, while the 9999 for hull 3 must not matter.
    PatchLong(map[Lump::Models], 40, 1);
    PatchLong(map[Lump::Models], 44, 2);
    PatchLong(map[Lump::Models], 48, 9999);

    const Model& model = LoadMap();
    const auto contents = [&](int hull) {
        return SV_HullPointContents(model.hulls[hull], model.hulls[hull].firstclipnode, {0, 0, 1});
    };
    EXPECT_EQ(&Mod_PointInLeaf({0, 0, 1}, &model), &model.leafs[1]);
    // From head 1 the point lies in front of plane 0 and goes on to node 0. There plane 1 gives
    // -0.8 - 7 = -7.8, which is behind it, so the answer is solid.
    EXPECT_EQ(contents(1), CONTENTS_SOLID) << "through a node that lies before the head";
    EXPECT_EQ(contents(2), CONTENTS_EMPTY);
    EXPECT_EQ(contents(3), CONTENTS_EMPTY);
}

TEST_F(BrushLoader, SubmodelsShareTheTablesOfTheirMap)
{
    gamedata::MapBuilder builder = gamedata::OneRoom();
    builder.AddSubmodel(gamedata::Box{{0, 0, 0}, {8, 8, 8}});
    builder.AddSubmodel(gamedata::Box{{32, 32, 32}, {64, 64, 64}});
    const Model& world = Load("t.bsp", builder.Build());
    const Model& second = *Mod_ForName("*2", true);

    EXPECT_STREQ(second.name, "*2");
    EXPECT_EQ(second.surfaces.data(), world.surfaces.data());
    EXPECT_EQ(second.modelsurfaces.data(), &world.surfaces[world.submodels[2].firstface]);
    EXPECT_EQ(second.maxs, (Vector3{65, 65, 65}));
    for (int hull = 0; hull < 3; ++hull)
        EXPECT_GT(second.hulls[hull].firstclipnode, world.hulls[hull].firstclipnode);

    LoadMap();
    EXPECT_EQ(Mod_ForName("*2", false), nullptr) << "it went with its map";
}

TEST_F(BrushLoader, VisibilityRowsAreRunLengthDecodedWithinBounds)
{
    // With the two of TinyMap this makes 41 leafs, or 40 without leaf 0, and 40 bits take a row of
    // 5 bytes. The added leafs have the offset -1, which means that they have no row of their own.
    for (int leaf = 0; leaf < 39; ++leaf)
        map[Lump::Leafs] = ByteWriter{map[Lump::Leafs]}.Long(CONTENTS_EMPTY).Long(-1).Append(Bytes(20)).bytes;
    PatchLong(map[Lump::Models], 52, 40);
    const auto row_of = [&](int leaf, const Bytes& compressed) {
        map[Lump::Visibility] = compressed;
        const Model& model = LoadMap();
        const VisRow& row = Mod_LeafPVS(model.leafs[leaf], model);
        return Bytes(row.begin(), row.begin() + Mod_VisRowBytes(model));
    };
    // A zero is followed by the length of its run. Here 5 stands for itself, 0 0 adds nothing, 0 2
    // adds two zeros, and 7 and 9 complete the five bytes, so the last 1 is not reached.
    EXPECT_EQ(row_of(1, {5, 0, 0, 0, 2, 7, 9, 1}), (Bytes{5, 0, 0, 7, 9}));
    EXPECT_EQ(row_of(1, {3, 0, 255, 8}), (Bytes{3, 0, 0, 0, 0}));
    EXPECT_EQ(row_of(0, {1}), Bytes(5, 0xff));
    EXPECT_EQ(row_of(2, {1}), Bytes(5, 0xff));
    EXPECT_EQ(row_of(1, {1, 0}), (Bytes{1, 0, 0, 0, 0}));
}

TEST_F(BrushLoader, AnimationFramesFormCycles)
{
    map.SetTextures({"+1lamp", "+Alamp", nullptr, "+0lone", "+0lamp", "sixteen_letters!"});
    const std::span textures = LoadMap().textures;
    const Texture *one = textures[0], *alternate = textures[1], *lone = textures[3], *zero = textures[4];

    EXPECT_EQ(zero->anim_next, one);
    EXPECT_EQ(one->anim_next, zero);
    // A frame lasts two ticks, so two frames make a total of 4, and frame 1 is shown from 2 up to
    // 4.
    EXPECT_THAT((std::array{one->anim_total, one->anim_min, one->anim_max}), ElementsAre(4, 2, 4));
    EXPECT_EQ(one->alternate_anims, alternate);
    EXPECT_EQ(alternate->alternate_anims, zero);
    EXPECT_EQ(alternate->anim_next, alternate);
    EXPECT_EQ(lone->anim_next, lone);
    EXPECT_EQ(lone->alternate_anims, nullptr);
    // This name fills its 16 bytes in the file and leaves no room for a terminator, which the
    // loaded name must have all the same.
    EXPECT_STREQ(textures[5]->name, "sixteen_letters!");
}

TEST_F(BrushLoader, TheFlawedBoxTextureIsKnownByItsChecksum)
{
    Bytes pixels(32 * 32 * 85 / 64, 1);
    pixels[31 * 32] = 9;
    const auto first_pixel = [&] {
        ByteWriter lump;
        lump.Long(1).Long(8).Text("shot1sid").Append(Bytes(8)).Long(32).Long(32).Append(Bytes(16));
        map[Lump::Textures] = lump.Append(pixels).bytes;
        return LoadMap().textures[0]->pixels.front();
    };
    EXPECT_EQ(first_pixel(), 1);

    // The filler replaces the last two pixels of the full-size image and spares the 9 that begins
    // its last row. As the last two bytes of the data run through their values, a 16-bit CRC takes
    // each value once, so the search ends within 65536 rounds.
    for (int filler = 0; CRC_Block(std::span(pixels).first(32 * 32)) != 0xFF71; ++filler)
        PatchShort(pixels, 32 * 32 - 2, int16_t(filler));
    EXPECT_EQ(first_pixel(), 9) << "the last row replaces the first";
}

TEST_F(BrushLoader, OnlySpecialFacesMayBeLargerThanALightmap)
{
    const std::string too_large = "Host_Error: CalcSurfaceExtents: Bad surface extents\n";
    map[Lump::Lighting].resize(1000);
    map.SetFace(0, 512, 0, 16);
    EXPECT_EQ(MapError(), "");
    map.SetFace(0, 65536 + 16, 0, 16); // would pass as a 16-bit number
    EXPECT_EQ(MapError(), too_large);
    map.SetFace(0, 513, 0, 16);
    EXPECT_EQ(MapError(), too_large);

    MakeSpecial();
    EXPECT_EQ(LoadMap().surfaces[0].extents[0], MAX_SURFACE_EXTENTS) << "its lightmap must still fit";
    map.SetTextures({"*water"});
    EXPECT_THAT(LoadMap().surfaces[0].extents, ElementsAre(16384, 16384));
    map.SetTextures({nullptr});
    EXPECT_EQ(MapError(), too_large) << "a missing texture is not special";
}

TEST_F(BrushLoader, SkyAndLiquidFacesAreCutAlongTheGrid)
{
    MakeSpecial();
    const auto left_edges = [&](float left, float right) {
        // The face is 15 deep, so a cut across y would leave less than 8 units on one side. That
        // keeps each piece at four corners.
        map.SetFace(left, right, 0, 15);
        std::vector<float> edges;
        for (const GLPoly* poly = LoadMap().surfaces[0].polys; poly; poly = poly->next) {
            EXPECT_EQ(poly->verts.size(), 4u);
            EXPECT_EQ(poly->verts[0].t, poly->verts[0].position.y) << "without the texture's offset";
            edges.push_back(std::ranges::min(poly->verts, {}, &PolyVertex::s).position.x);
        }
        return edges;
    };

    map.SetTextures({"*water"});
    EXPECT_THAT(left_edges(0, 64), ElementsAre(0));
    // A cut at 128 would leave a strip of 7 units, so the face stays whole. From 120 the strip is
    // 8 wide and the cut is made.
    EXPECT_THAT(left_edges(121, 164), ElementsAre(121));
    EXPECT_THAT(left_edges(120, 164), ElementsAre(120, 128));
    EXPECT_EQ(LoadMap().surfaces[0].flags, SURF_PLANEBACK | SURF_TURB | SURF_TILED);

    map.SetTextures({"sky4"});
    EXPECT_THAT(left_edges(0, 512), ElementsAre(0, 128, 256, 384));
    EXPECT_THAT(left_edges(12800, 13056), ElementsAre(12800, 12928));
    Cvar_Set("gl_subdivide_size", "-5");
    // A negative size must still give a grid that ends. The 20 units are cut at 11, and neither
    // half of 10 can be cut again with 8 units left on both sides.
    EXPECT_THAT(left_edges(1, 21), ElementsAre(1, 11));
    EXPECT_EQ(LoadMap().surfaces[0].flags, SURF_PLANEBACK | SURF_SKY | SURF_TILED);
}

TEST_F(BrushLoader, SomeFaultsAreFatal)
{
    // These messages arrive without the "Host_Error: " in front. The lambdas refer to the
    // fixture's map, so they damage whatever it holds when they are called.
    const struct {
        const char* error;
        std::function<void()> damage;
    } cases[] = {
        {"Mod_LoadVertexes: funny lump size in t.bsp", [&] { map[Lump::Vertexes].pop_back(); }},
        {"Mod_LoadClipnodes: funny lump size in t.bsp", [&] { map[Lump::ClipNodes].pop_back(); }},
        {"Texture wall is not 16 aligned", [&] { PatchLong(map[Lump::Textures], 8 + 16, 8); }},
        {"Bad animating texture +0x",
         [&] {
             map.SetTextures({"+0x", "+kx"});
         }},
        {"Mod_LoadTextures: Missing frame 1 of +2x",
         [&] {
             map.SetTextures({"+2x", "+0x"});
         }},
        {"Mod_LoadTexinfo: miptex >= loadmodel->numtextures", [&] { PatchLong(map[Lump::TexInfo], 32, 1); }},
        {"Mod_ParseMarksurfaces: bad surface number", [&] { PatchShort(map[Lump::MarkSurfaces], 0, 1); }},
        {"Mod_LoadSubmodels: count > MAX_MODELS", [&] { map[Lump::Models].resize(257 * 64); }},
        {"GL_SubdivideSurface: excessive numverts 64",
         [&] {
             map.SetTextures({"sky"});
             map[Lump::SurfEdges].resize(65 * 4);
             PatchShort(map[Lump::Faces], 8, 65);
         }},
    };
    for (const auto& test : cases) {
        map = TinyMap();
        test.damage();
        EXPECT_EQ(MapError(), test.error);
    }
}

TEST_F(BrushLoader, OtherDamageIsRecoverableAndNamed)
{
    // The two "too large" cases differ: one chain is too deep, while in the other 64 nodes with
    // both sides joined make 2^64 ways down, too many to walk one by one.
    const struct {
        const char* fault;
        std::function<void()> damage;
    } cases[] = {
        {"bad edge number 5", [&] { PatchLong(map[Lump::SurfEdges], 0, -5); }},
        {"bad vertex number 4", [&] { PatchShort(map[Lump::Edges], 4, 4); }},
        {"a texture is cut short", [&] { map[Lump::Textures].pop_back(); }},
        {"bad texture number -1", [&] { PatchLong(map[Lump::TexInfo], 32, -1); }},
        {"bad plane number 2", [&] { PatchShort(map[Lump::Faces], 0, 2); }},
        {"bad face edge", [&] { PatchLong(map[Lump::Faces], 4, 1); }},
        {"bad texinfo number 1", [&] { PatchShort(map[Lump::Faces], 10, 1); }},
        {"bad light sample", [&] { PatchLong(map[Lump::Faces], 16, 10); }},
        {"too far out",
         [&] {
             map.SetTextures({"sky"});
             map.SetFace(NAN, 32, 0, 16);
         }},
        {"bad marked face", [&] { PatchShort(map[Lump::MarkSurfaces], 0, -1); }},
        {"bad leaf contents 0", [&] { PatchLong(map[Lump::Leafs], 28, 0); }},
        {"first leaf is not solid", [&] { PatchLong(map[Lump::Leafs], 0, CONTENTS_EMPTY); }},
        {"bad visibility byte", [&] { PatchLong(map[Lump::Leafs], 28 + 4, 1); }},
        {"bad mark surface", [&] { PatchShort(map[Lump::Leafs], 28 + 22, 2); }},
        {"bad leaf number 2", [&] { PatchShort(map[Lump::Nodes], 4, -3); }},
        {"bad node face", [&] { PatchShort(map[Lump::Nodes], 20, 1); }},
        {"has a cycle", [&] { PatchShort(map[Lump::Nodes], 6, 0); }},
        {"a face lies on two nodes", [&] { AddNodeInFront(1); }},
        {"has a cycle", [&] { PatchShort(map[Lump::ClipNodes], 4, 0); }},
        {"bad clip node number 1", [&] { PatchShort(map[Lump::ClipNodes], 4, 1); }},
        {"bad plane number 2", [&] { PatchLong(map[Lump::ClipNodes], 0, 2); }},
        {"too large", [&] { ChainClipNodes(MAX_TREE_DEPTH + 1, false); }},
        {"too large", [&] { ChainClipNodes(64, true); }},
        {"no models", [&] { map[Lump::Models].clear(); }},
        {"bad clip node number 2", [&] { PatchLong(map[Lump::Models], 36, 2); }},
        {"bad clip node number 2", [&] { PatchLong(map[Lump::Models], 40, 2); }},
        {"-1 visible leaves", [&] { PatchLong(map[Lump::Models], 52, -1); }},
        {"bad model face", [&] { PatchLong(map[Lump::Models], 60, 2); }},
    };
    for (const auto& test : cases) {
        map = TinyMap();
        test.damage();
        EXPECT_THAT(MapError(), IsDamaged("t.bsp", test.fault));
        // A failed load must leave the record marked as not loaded, or the next request would take
        // half-filled tables for a finished model.
        EXPECT_TRUE(Mod_FindName("t.bsp").needload);
    }
    // Four bytes are enough here because the version is checked before the rest of the header is
    // missed.
    EXPECT_EQ(ErrorOf("t.bsp", ByteWriter().Long(30).bytes),
              "Host_Error: Mod_LoadBrushModel: t.bsp has wrong version number (30 should be 29)\n");
}

TEST_F(BrushLoader, SurvivesAnyDamagedWord)
{
    SurviveDamage("t.bsp", map.Build());
}

} // namespace
