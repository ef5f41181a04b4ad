/*
 * Saves games with the console's save command and loads them again, then compares the edicts, the
 * texts, the files and what blocks a trace through the world. The full round trip plays a sample
 * map with a client, while smaller cases use a bare arena. The last tests check that a save or
 * load that cannot succeed says why.
 */
#include "client/client.h"
#include "foundation/text.h"
#include "host/saved_games.h"
#include "progs/progs.h"
#include "server/world.h"
#include "support/arena.h"
#include "support/remote_player.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

using namespace support;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

void PlaySampleGame()
{
    BootClient();
    support::Run("map start");
    RunFrames(10);
    ASSERT_EQ(cls.signon, SIGNONS) << TakeOutput();
}

TEST(SavedGame, TheDescriptionIsOneWord)
{
    cl.stats[STAT_MONSTERS] = 5;
    cl.stats[STAT_TOTALMONSTERS] = 20;
    // The title takes 22 characters and the kills 17, 39 in all. The shorter one is filled up to
    // 22, the longer one cut there, and blanks become underscores.
    const std::pair<const char*, const char*> cases[] = {
        {"Two\nlines,\ta tab", "Two_lines,_a_tab______kills:__5/_20____"},
        {"A title of thirty characters..", "A_title_of_thirty_charkills:__5/_20____"},
    };
    for (const auto& [title, expected] : cases) {
        COM_CopyString(cl.levelname, title);
        char description[SAVEGAME_COMMENT_LENGTH + 1];
        Host_SavegameComment(description);
        EXPECT_STREQ(description, expected);
    }
}

TEST(SavedGame, LoadsBackToTheSameGlobalsAndEdicts)
{
    PlaySampleGame();
    support::Run("give h 77; +forward; +attack");
    RunFrames(25);
    support::Run("-forward; -attack");
    // The last parameter, with a fraction, shows both a list cut short and a number rounded off.
    svs.clients[0].spawn_parms[15] = 1.5f;
    for (int number = 0; number < sv.num_edicts; number++)
        SV_LinkEdict(EDICT_NUM(number), false); // as loading does, which gives mere markers a box too
    const Vector3 origin = EDICT_NUM(1).fields.origin;
    const std::string edicts = support::Run("edicts");
    EXPECT_EQ(support::Run("save first.txt"), "Saving game to " + GamePath("first.sav") + "...\ndone.\n");

    // Another skill and a fresh map make sure that the state compared below comes from the file.
    support::Run("skill 3; map start; load first");
    EXPECT_EQ(support::Run("edicts"), edicts);
    support::Run("save second");
    // Skips the version line, 5 and a line break, and the description, which is made from the
    // client's level name and counts and not from the server's state.
    const auto after_description = [](const std::string& text) { return text.substr(2 + SAVEGAME_COMMENT_LENGTH); };
    EXPECT_EQ(after_description(ReadGameFile("second.sav")), after_description(ReadGameFile("first.sav")));

    // A loaded game stands still until the client has signed on again.
    EXPECT_TRUE(sv.paused);
    RunFrames(6);
    EXPECT_TRUE(cls.signon == SIGNONS && !sv.paused);
    EXPECT_EQ(cl.stats[STAT_HEALTH], EDICT_NUM(1).fields.health);
    EXPECT_LE(cl.stats[STAT_HEALTH], 77) << "the player was spawned anew";
    EXPECT_LT(VectorLength(EDICT_NUM(1).fields.origin - origin), 64);
    EXPECT_EQ(svs.clients[0].spawn_parms[15], 1.5f);
}

TEST(SavedGame, AwkwardTextsKeepTheirPlace)
{
    StartArena(Hall(), ArenaProgs(), 1);
    const char* const texts[] = {"a } b", "}", "{", "two\nlines", "// remark"};
    for (const char* text : texts)
        Spawn({}).fields.message = PR_StringValue(text);
    // A text that spilled over its line would shift the styles after it. An empty style comes back
    // as m, one with a line break ends there, and 9000 characters are cut to 63; style 63 proves
    // that nothing moved.
    sv.lightstyles[1] = "";
    sv.lightstyles[2] = "a z";
    sv.lightstyles[3] = "ab\nc";
    const std::string endless(9000, 'a');
    sv.lightstyles[4] = endless.c_str();
    sv.lightstyles[63] = "last";

    support::Run("save awkward; load awkward");
    ASSERT_EQ(sv.num_edicts, 2 + std::size(texts));
    for (int i = 0; const char* text : texts)
        EXPECT_STREQ(PR_String(EDICT_NUM(2 + i++).fields.message), text);
    EXPECT_THAT(std::vector<std::string>(sv.lightstyles, sv.lightstyles + 5),
                testing::ElementsAre("m", "m", "a z", "ab", endless.substr(0, 63)));
    EXPECT_STREQ(sv.lightstyles[63], "last");
}

TEST(SavedGame, OnlyWhatWasSavedStandsInTheWorld)
{
    auto map = Hall();
    AddBrush(map, {{100, -50, 0}, {110, 50, 200}});
    StartArena(map, ArenaProgs(), 1);
    const auto reach = [] { return SV_TraceMove({0, 0, 50}, {}, {}, {500, 0, 50}, MOVE_NORMAL, nullptr).end_pos.x; };

    // Shifted by 100, the brush's near face moves from 100 to 200, which is where the trace must
    // stop.
    Place(Brush(1), {100, 0, 0});
    support::Run("save moved");
    // Leaves the brush, the last edict, out of the second file. Loading that one must also take it
    // out of the trace's way.
    sv.num_edicts--;
    support::Run("save gone; load moved");
    EXPECT_FLOAT_EQ(reach(), 200 - SKIN);
    support::Run("load gone");
    EXPECT_EQ(reach(), 500);
}

TEST(SavedGame, SavingIsRefusedWithAReason)
{
    StartArena(Hall(), ArenaProgs(), 2);
    EXPECT_EQ(support::Run("save x"), "Can't save multiplayer games.\n");
    support::Run("map none");
    EXPECT_EQ(support::Run("save x"), "Not playing a local game.\n");
    svs.maxclients = 1;
    support::Run("map arena");

    EXPECT_EQ(support::Run("save"), "save <savename> : save a game\n");
    EXPECT_EQ(support::Run("save ../x"), "Relative pathnames are not allowed.\n");
    EXPECT_EQ(support::Run("save " + std::string(600, 'x')), "ERROR: the name is too long.\n");
    EXPECT_THAT(support::Run("save nowhere/x"), EndsWith("ERROR: couldn't open save file for writing.\n"));
    RemotePlayer player;
    player.Join({0, 0, STANDING}).fields.health = 0;
    EXPECT_EQ(support::Run("save x"), "Can't savegame with a dead player\n");
    // The player is still dead, so the intermission is asked about first.
    cl.intermission = INTERMISSION_SCORES;
    EXPECT_EQ(support::Run("save x"), "Can't save in intermission.\n");
}

TEST(SavedGame, AFailedWriteKeepsTheOldFile)
{
    StartArena(Hall(), ArenaProgs(), 1);
    WriteGameFile("s0.sav", "the old game");

    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lets the write begin and fail after 100 bytes. The old limit is put back before the results
    // are read.
    const rlimit full_disk = {100, limit.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full_disk);
    const std::string output = support::Run("save s0");
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_THAT(output, EndsWith("...\nERROR: couldn't write save file.\n"));
    EXPECT_EQ(ReadGameFile("s0.sav"), "the old game");
}

TEST(SavedGame, DamagedFilesAreRefused)
{
    StartArena(Hall(), ArenaProgs(), 1);
    support::Run("save good");
    const std::string good = ReadGameFile("good.sav");
    // What comes before the globals and edicts, which are blocks in braces.
    const std::string header = good.substr(0, good.find('{'));
    const auto load = [](const std::string& text) {
        WriteGameFile("bad.txt", text);
        return support::Run("load bad.txt");
    };

    // An odd time marks the running game: a file refused for its version or a short header must
    // not touch it.
    sv.time = 99;
    EXPECT_THAT(support::Run("load absent"), EndsWith("ERROR: couldn't open save file for reading.\n"));
    EXPECT_THAT(load("4" + good.substr(1)), EndsWith("Savegame is version 4, not 5\n"));
    for (size_t length : {size_t(2), header.size() / 2, header.size() - 1})
        EXPECT_THAT(load(good.substr(0, length)), EndsWith("ERROR: the save file is incomplete.\n"));
    EXPECT_EQ(sv.time, 99) << "the running game was ended";

    EXPECT_THAT(load(std::string(good).replace(good.find("arena"), 5, "other")), EndsWith("Couldn't load map\n"));
    // Past the header the map is already loaded, so damage here is fatal.
    EXPECT_EQ(FatalErrorOf([&] { load(header + "x }"); }), "First token isn't a brace");
    EXPECT_EQ(FatalErrorOf([&] { load(header + "{" + std::string(40000, ' ')); }), "Loadgame buffer overflow");
    EXPECT_THAT(FatalErrorOf([&] { load(header); }), HasSubstr("the save file is incomplete"));
}

} // namespace
