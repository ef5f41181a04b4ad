/*
 * Checks the table of entities and the text that saved games, maps and the console use for them.
 * What a program or map needs is added to progs and map first, because Start builds both and
 * spawns the level; the tests then allocate, parse and write edicts directly. Written turns a
 * writer's output into a string that can be compared or parsed again. Expected failures are caught
 * by FatalErrorOf, and console messages are read with Run or TakeOutput.
 */
#include "level.h"

#include "progs/edict_text.h"

#include <cstdlib>

namespace {

template <typename Write>
std::string Written(Write write)
{
    char* data = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    write(file);
    // The stream sets data and size when it is flushed or closed, so the text is copied after
    // this. The buffer then belongs to the caller and is released with free.
    std::fclose(file);
    std::string text(data, size);
    std::free(data);
    return text;
}

using Edicts = Level;

TEST_F(Edicts, AFreedSlotRestsHalfASecondUnlessTheMapIsSpawning)
{
    Start();
    Edict& first = ED_Alloc();
    EXPECT_EQ(NUM_FOR_EDICT(first), PLAYERS + 1);
    ED_Free(EDICT_NUM(1)); // a player's slot is never handed out

    // Freed this early, the slot is handed out again at once. Freed at 10 seconds it is still
    // resting at 10.4, when another slot is taken, and is available at 10.6.
    sv.time = 1.5;
    ED_Free(first);
    EXPECT_EQ(&ED_Alloc(), &first);

    sv.time = 10;
    first.fields.health = first.fields.solid = first.fields.origin.x = 2;
    ED_Free(first);
    // Freeing clears only some of the fields: health keeps its 2 until the slot is allocated
    // again.
    EXPECT_EQ(first.fields.health, 2);
    EXPECT_EQ(first.fields.solid + first.fields.origin.x, 0);
    EXPECT_EQ(first.fields.next_think, -1);

    sv.time = 10.4;
    EXPECT_NE(&ED_Alloc(), &first);
    sv.time = 10.6;
    EXPECT_EQ(&ED_Alloc(), &first);
    EXPECT_EQ(first.fields.health, 0);

    // EDICT_NUM accepts a slot beyond those in use, as long as it is below MAX_EDICTS, but
    // NUM_FOR_EDICT does not.
    EXPECT_EQ(FatalErrorOf([] { NUM_FOR_EDICT(EDICT_NUM(sv.num_edicts)); }), "NUM_FOR_EDICT: bad pointer");
    // Raising the count makes the next allocation take the last slot, because the slots skipped
    // over were never marked free.
    sv.num_edicts = MAX_EDICTS - 1;
    EXPECT_EQ(NUM_FOR_EDICT(ED_Alloc()), MAX_EDICTS - 1);
    EXPECT_EQ(FatalErrorOf(ED_Alloc), "ED_Alloc: no free edicts");
    EXPECT_EQ(FatalErrorOf([] { EDICT_NUM(MAX_EDICTS); }), "EDICT_NUM: bad number 2048");
}

TEST_F(Edicts, EveryTypeOfFieldSurvivesBeingWrittenAndRead)
{
    progs.AddField("watched", Type::Field);
    progs.AddField("n", Type::Float);
    Start();
    // The parser expects the opening brace to have been read already, so the block starts without
    // one. It returns the position after the closing brace, here the last newline.
    const std::string block = "\"origin\" \"1.500000 0.000000 -3.000000\"\n"
                              "\"classname\" \"two\nlines\"\n"
                              "\"think_func\" \"worldspawn\"\n"
                              "\"health\" \"-0.250000\"\n"
                              "\"enemy\" \"2\"\n"
                              "\"watched\" \"frags\"\n"
                              "\"n\" \"4.000000\"\n"
                              "}\n";
    Edict& edict = ED_Alloc();
    // The block does not mention skin, so this value would appear in the output below if parsing
    // did not clear the edict first.
    edict.fields.skin = 9;
    EXPECT_STREQ(ED_ParseEdict(block.c_str(), edict), "\n");
    EXPECT_EQ(ED_FieldWords(edict)[FieldOf("watched").bits].bits, FieldOf("frags").bits);
    EXPECT_EQ(Written([&](std::FILE* file) { ED_Write(file, edict); }), "{\n" + block);
    // The console shows one decimal, so -0.25 appears as -0.2, whereas the saved form keeps six.
    EXPECT_EQ(support::Run("edict 4"), "\nEDICT 4:\n"
                                       "origin         '  1.5   0.0  -3.0'\n"
                                       "classname      two\nlines\n"
                                       "think_func     worldspawn()\n"
                                       "health          -0.2\n"
                                       "enemy          entity 2\n"
                                       "watched        .frags\n"
                                       "n                4.0\n");

    // No string or function has this number. The console must print a question mark for it rather
    // than fail, so that a damaged edict can still be inspected.
    edict.fields.classname = edict.fields.think_func = INT32_MIN;
    EXPECT_THAT(support::Run("edict 4"), HasSubstr("classname      ?\nthink_func     ?()\n"));

    ED_Free(edict);
    EXPECT_EQ(Written([&](std::FILE* file) { ED_Write(file, edict); }), "{\n}\n");
    EXPECT_EQ(support::Run("edict 4"), "FREE\n");
}

TEST_F(Edicts, NoTextCanSpoilASavedBlock)
{
    Start();
    Edict& edict = ED_Alloc();
    edict.fields.net_name = PR_StringValue(R"(}a\no "b"\)");
    const std::string block = Written([&](std::FILE* file) { ED_Write(file, edict); });
    // The first character is the opening brace, which the parser must not see. Double quotes would
    // end the value early and come back as single ones; the brace and the backslashes survive
    // unchanged.
    ED_ParseEdict(block.c_str() + 1, edict);
    EXPECT_STREQ(PR_String(edict.fields.net_name), R"(}a\no 'b'\)");
}

TEST_F(Edicts, OnlySavedGlobalsOfSimpleTypesAreWritten)
{
    progs.AddGlobal("kept", Type::String);
    progs.AddGlobal("lost", Type::Float, false);
    progs.AddGlobal("place", Type::Vector);
    Start();
    // An unknown name is reported and skipped with its value, and the pairs after it are still
    // read.
    ED_ParseGlobals(R"("kept" "yes" "stranger" "1" "lost" "2" "other" "3" })");
    EXPECT_THAT(TakeOutput(), EndsWith("'stranger' is not a global\n"));

    const std::string text = Written(ED_WriteGlobals);
    EXPECT_THAT(text, HasSubstr("\"other\" \"3\"\n"));
    // The expected end leaves no room for lost, which was added as not saved, or for place, which
    // is a vector.
    EXPECT_THAT(text, EndsWith("\"msg_target\" \"0\"\n\"kept\" \"yes\"\n}\n"));
}

TEST_F(Edicts, MapKeysAreRewrittenTrimmedOrIgnored)
{
    Start();
    Edict& edict = ED_Alloc();
    TakeOutput();
    // The key light becomes light_lev, which this program does not have. In a value, a backslash
    // with n is a newline, while one with another character becomes a lone backslash and swallows
    // that character, so b\tc reads b\c. Two spaces enclose an empty number, which counts as 0, so
    // "1  2" gives (1, 0, 2).
    ED_ParseEdict(R"("angle" "90" "light" "300" "health  " "5" "_note" "x" "sky" "x" "fog" "x" "colour" "x"
                     "message" "a\nb\tc\" "origin" "1 2" "velocity" "1  2" })",
                  edict);
    EXPECT_EQ(TakeOutput(), "'light_lev' is not a field\n'colour' is not a field\n");
    EXPECT_EQ(edict.fields.angles, (Vector3{0, 90, 0}));
    EXPECT_EQ(edict.fields.health, 5);
    EXPECT_STREQ(PR_String(edict.fields.message), "a\nb\\c\\");
    EXPECT_EQ(edict.fields.origin, (Vector3{1, 2, 0}));
    EXPECT_EQ(edict.fields.velocity, (Vector3{1, 0, 2}));
}

TEST_F(Edicts, MalformedTextIsAnError)
{
    progs.AddField("watched", Type::Field);
    const struct {
        const char *text, *error, *printed;
    } cases[] = {
        {R"({ "health" "1")", "ED_ParseEntity: EOF without closing brace", ""},
        {R"({ "health")", "ED_ParseEntity: EOF without closing brace", ""},
        {R"({ "health" })", "ED_ParseEntity: closing brace without data", ""},
        {R"(health)", "ED_LoadFromFile: found health when expecting {", ""},
        {R"({ "enemy" "-1" })", "EDICT_NUM: bad number -1", ""},
        {R"({ "think_func" "x" })", "Host_Error: ED_ParseEdict: parse error\n", "Can't find function x\n"},
        {R"({ "watched" "x" })", "Host_Error: ED_ParseEdict: parse error\n", "Can't find field x\n"},
    };
    // Host_Error carries only a general message for a bad name; the name itself is printed on the
    // console beforehand, so both are checked.
    for (const auto& test : cases) {
        Start();
        EXPECT_EQ(FatalErrorOf([&] { ED_LoadFromFile(test.text); }), test.error);
        EXPECT_THAT(TakeOutput(), HasSubstr(test.printed));
    }
    Start();
    EXPECT_EQ(FatalErrorOf([] { ED_ParseGlobals("callee x }"); }), "Host_Error: ED_ParseGlobals: parse error\n");
}

TEST_F(Edicts, TheMapSpawnsWhatSuitsTheGameAndRejectsTheRest)
{
    // Each thing that spawns adds its flags to this global, so the sum shows which were left out.
    // On skill 0 the one with 0x100 is missing: 0xf00 - 0x100 = 0xe00. Skill 3 counts as 2, and in
    // deathmatch only 0x800 matters.
    const Operand spawned = progs.AddGlobal("spawned", Type::Float);
    Define("thing", [&] {
        const Operand flags = progs.Load(progs.Global("self"), progs.Field("spawn_flags"));
        progs.Emit(Op::BITOR, spawned, flags, spawned);
    });
    for (const int flag : {0x100, 0x200, 0x400, 0x800})
        map.AddEntity({{"classname", "thing"}, {"spawn_flags", std::to_string(flag)}});
    map.AddEntity({{"_only", "a note"}});
    map.AddEntity({{"classname", "unheard_of"}});
    map.AddEntity({});

    const struct {
        const char* settings;
        int missing;
    } cases[] = {
        {"skill 0", 0x100}, {"skill 1", 0x200}, {"skill 2", 0x400}, {"skill 3", 0x400}, {"deathmatch 1", 0x800}};
    support::Run("developer 1");
    for (const auto& test : cases) {
        support::Run(test.settings);
        Start();
        EXPECT_EQ(Global(spawned)->number, 0xf00 - test.missing) << test.settings;
        // Three things take edicts 4 to 6, so the next is 7. Each rejected edict is freed at once
        // and its slot reused, hence 7 twice. The empty block is already free when it is reported.
        EXPECT_THAT(TakeOutput(), HasSubstr("No classname for:\n\nEDICT 7:\n"
                                            "No spawn function for:\n\nEDICT 7:\nclassname      unheard_of\n"
                                            "No classname for:\nFREE\n"
                                            "1 entities inhibited\n"));
    }
}

TEST_F(Edicts, CommandsAreHarmlessWithBadNumbersAndWithoutALevel)
{
    EXPECT_EQ(support::Run("edict; edicts"), "Bad edict number\n0 entities\n");
    EXPECT_THAT(support::Run("edictcount"), HasSubstr("num_edicts:  0\n"));

    Start();
    // This edict is the one counted as step. The one freed next still counts in num_edicts but not
    // as active, which gives 6 and 5.
    ED_Alloc().fields.move_type = 4;
    ED_Free(ED_Alloc());
    EXPECT_EQ(support::Run("edict -1; edict 6"), "Bad edict number\nBad edict number\n");
    EXPECT_THAT(support::Run("edict"), HasSubstr("EDICT 0:"));
    EXPECT_THAT(support::Run("edicts"), testing::MatchesRegex("6 entities\n\nEDICT 0:.*EDICT 4:.*FREE\n"));
    EXPECT_EQ(support::Run("edictcount"),
              "num_edicts:  6\nactive    :  5\nview      :  1\ntouch     :  1\nstep      :  1\n");
}

} // namespace
