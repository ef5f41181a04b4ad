/*
 * Checks how long a model's record, its data and its uploaded textures live across requests,
 * cleared memory and replaced files. The first tests use a dedicated server, the later ones boot a
 * client, since textures, screen redraws and spawning need one. A changed file shows whether a
 * request read it again or was served from what was already loaded.
 */
#include "loading.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/cvar.h"
#include "foundation/filesystem.h"
#include "gamedata/alias_model.h"
#include "gamedata/sprite.h"
#include "host/host.h"
#include "models/textures.h"
#include "server/server.h"

namespace {

using support::FatalErrorOf;
using testing::HasSubstr;

using ModelCache = ModelLoading;

TEST_F(ModelCache, KeepsOneRecordForEachExactName)
{
    Model& record = Mod_FindName("late.bsp");
    EXPECT_NE(&Mod_FindName("Late.bsp"), &record);
    EXPECT_EQ(Mod_ForName("late.bsp", false), nullptr);
    EXPECT_EQ(FatalErrorOf([] { Mod_ForName("late.bsp", true); }), "Mod_LoadModel: late.bsp not found");
    EXPECT_EQ(FatalErrorOf([&] { Mod_PointInLeaf({}, &record); }), "Mod_PointInLeaf: bad model");
    support::WriteGameFile("late.bsp", TinyMap().Build());
    // The failed requests above left the record in place, and the file that has now appeared is
    // loaded into that same one.
    EXPECT_EQ(Mod_ForName("late.bsp", false), &record);
    EXPECT_THAT(support::Run("mcache"), testing::MatchesRegex("Cached models:\n.* : late.bsp\n.*"));

    EXPECT_EQ(FatalErrorOf([] { Mod_FindName(""); }), "Mod_FindName: NULL name");
    EXPECT_THAT(FatalErrorOf([] { Mod_FindName(std::string(64, 'x').c_str()); }), HasSubstr("name too long"));
    EXPECT_EQ(FatalErrorOf([] {
                  // The names above already hold records, so this many new ones overfill the table
                  // before the loop ends.
                  for (int count = 0; count < MAX_MOD_KNOWN; ++count)
                      Mod_FindName(std::to_string(count).c_str());
              }),
              "mod_numknown == MAX_MOD_KNOWN");
}

TEST_F(ModelCache, OnlyAliasModelsOutliveAMapAndOnlyUntilEvicted)
{
    const auto write_alias = [](int frames) {
        support::WriteGameFile("thing", WriteAliasModel(gamedata::BoxModel({{0, 0, 0}, {1, 1, 1}}, 1, frames)));
    };
    Model& model = Load("thing", WriteSprite(gamedata::SpriteOf({gamedata::Image(4, 4)})));
    write_alias(2);
    // The file is an alias model by now, but the record is still loaded and the file is not read
    // again.
    EXPECT_EQ(Mod_ForName("thing", true)->type, MOD_SPRITE);

    Host_ClearMemory();
    EXPECT_EQ(Mod_ForName("thing", true)->type, MOD_ALIAS) << "the record may change its kind";
    write_alias(3);
    Host_ClearMemory();
    // The file has three frames, yet the cached data with two survives the clearing. Only the
    // flush below forces a new read.
    EXPECT_EQ(Mod_ForName("thing", true)->numframes, 2);

    Cache_Flush_f();
    EXPECT_EQ(Mod_Extradata(model).numframes, 3);
}

TEST(ModelsInAClient, TheWorldsTexturesAreUploadedAndGoWithIt)
{
    support::BootClient();
    TinyMap map;
    map.SetTextures({"lamp", "*lava", "sky1"}, FIRST_FULLBRIGHT_INDEX);
    support::WriteGameFile("maps/t.bsp", map.Build());
    const auto texture_numbers = [](const char* mapname) {
        Host_ClearMemory();
        // The cvar decides whether the file counts as the world or as an item: "t" matches
        // maps/t.bsp and "other" does not.
        Cvar_Set("host_mapname", mapname);
        const std::span textures = Mod_ForName("maps/t.bsp", true)->textures;
        EXPECT_GT(textures[0]->fullbright_texnum, 0);
        EXPECT_EQ(textures[1]->fullbright_texnum, -1) << "liquids have no mask";
        return std::array{textures[0]->gl_texturenum, textures[2]->gl_texturenum};
    };

    const std::array as_world = texture_numbers("t");
    const std::array as_item = texture_numbers("other");
    EXPECT_NE(as_item[0], as_world[0]);
    EXPECT_EQ(as_item[1], as_world[1]) << "the sky stays";
    EXPECT_EQ(texture_numbers("other"), as_item);
}

TEST(ModelsInAClient, ALoadersMessagesDoNotRedrawOverItsFile)
{
    support::BootClient();
    TinyMap map;
    map.SetTextures({"sky1", "wall", "floor"}); // a sky of this size is reported
    support::WriteGameFile("maps/t.bsp", map.Build());
    // The picture is as long as the map, so loading it into the same temporary buffer would
    // overwrite the whole file with 0x55.
    support::WriteGameFile("picture", gamedata::Bytes(map.Build().size(), 0x55));
    con_hooks.refresh_screen = [] { COM_LoadTempFile("picture"); };
    support::Run("developer 1\n");
    Cvar_Set("host_mapname", "t");

    // The sky comes first, so its message is printed before the later textures are read. A correct
    // third name shows that the file was still intact by then.
    EXPECT_STREQ(Mod_ForName("maps/t.bsp", true)->textures[2]->name, "floor");
    EXPECT_THAT(support::TakeOutput(), HasSubstr("non-standard sky"));
}

TEST(ModelsInAClient, AnotherMapLoadsAfterADamagedOne)
{
    support::BootClient();
    TinyMap cyclic;
    // Offset 4 is the front child of node 0, which now leads back to node 0 itself.
    gamedata::PatchShort(cyclic[gamedata::Lump::Nodes], 4, 0);
    support::WriteGameFile("maps/bad.bsp", cyclic.Build());
    support::WriteGameFile("maps/good.bsp", gamedata::OneRoom().Build());

    Cbuf_AddText("map bad\n");
    support::RunFrames(2);
    EXPECT_FALSE(sv.active);
    Cbuf_AddText("map good\n");
    support::RunFrames(10);
    EXPECT_TRUE(sv.active && svs.clients[0].spawned);
}

} // namespace
