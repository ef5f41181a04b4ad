// The builtins for values, the console and entities.

#include "level.h"

#include "models/model.h"
#include "server/entity_kinds.h"

#include <algorithm>

namespace {

using Builtins = Level;

// Single results are compared by their word, which tells 0 from -0, so rounding -0.4 must give a
// positive zero. Angles lose their fraction before 360 is added to a negative one: the direction
// (-1, -0.001) lies at about -179.94 degrees, which becomes -179 and then 181.
TEST_F(Builtins, ComputeWithNumbersAndVectors)
{
    // clang-format off
    const struct { const char* builtin; Value argument, result; } cases[] = {
        {"round", 2.5, 3}, {"round", -2.5, -3}, {"round", -0.4, 0}, {"round", 1e20, 1e20},
        {"floor", -1.5, -2}, {"ceil", 1.25, 2}, {"abs", -7, 7},
        {"vector_length", Vector3{2, -3, 6}, 7},
        {"vector_to_yaw", Vector3{0, -1, 0}, 270}, {"vector_to_yaw", Vector3{-1, -0.001f, 0}, 181},
        {"vector_to_yaw", Vector3{1, 1, 9}, 45}, {"vector_to_yaw", Vector3{-0.0f, 0, 5}, 0},
    }, vector_cases[] = {
        {"normalize", Vector3{0, -4, 0}, Vector3{0, -1, 0}}, {"normalize", Vector3{}, Vector3{}},
        {"vector_to_angles", Vector3{0, 0, 2}, Vector3{90, 0, 0}}, {"vector_to_angles", Vector3{}, Vector3{270, 0, 0}},
        {"vector_to_angles", Vector3{-3, 4, -5}, Vector3{315, 126, 0}},
    };
    // clang-format on
    Start();
    for (const auto& test : cases)
        EXPECT_EQ(Call(test.builtin, {test.argument}).Word(), test.result.Word()) << "case " << &test - cases;
    for (const auto& test : vector_cases)
        EXPECT_EQ(Call(test.builtin, {test.argument}).Vector(), test.result.Vector()) << test.builtin;

    // At a yaw of 90, forward is +y, right is +x and up is +z. No component of a unit vector
    // exceeds 1, so a sum of 3 proves all three directions at once.
    Call("angle_vectors", {Vector3{0, 90, 0}});
    EXPECT_NEAR(pr_globals->vec_forward.y + pr_globals->vec_right.x + pr_globals->vec_up.z, 3, 1e-6);

    // The lowest draw must lie within 0 to 0.1 and the highest within 0.9 to 1. For evenly spread
    // draws, the chance that all 200 miss one of these tenths is 0.9^200, less than one in a
    // billion.
    float draws[200];
    std::ranges::generate(draws, [] { return Call("random").Float(); });
    EXPECT_NEAR(std::ranges::min(draws), 0.05, 0.05);
    EXPECT_NEAR(std::ranges::max(draws), 0.95, 0.05);
}

TEST_F(Builtins, ConversionsShareOneBuffer)
{
    Start();
    const Value three = Call("float_to_string", {3});
    EXPECT_EQ(three.Text(), "3");
    // A number with a fraction gets one decimal and is padded to five characters. 4e9 is whole,
    // but too large for a 32-bit int, and is printed with a decimal too.
    EXPECT_EQ(Call("float_to_string", {2.5}).Text(), "  2.5");
    EXPECT_EQ(Call("float_to_string", {-0.5}).Text(), " -0.5");
    EXPECT_EQ(Call("float_to_string", {4e9}).Text(), "4000000000.0");
    // The word is the same as that of the first result, so the value taken for 3 now reads as the
    // vector. A result holds only until the next conversion.
    EXPECT_EQ(Call("vector_to_string", {Vector3{1, -20, 300}}).Word(), three.Word());
    EXPECT_EQ(three.Text(), "'  1.0 -20.0 300.0'");
}

TEST_F(Builtins, PrintOnTheServerConsole)
{
    Start();
    Call("developer_print", {"hidden"});
    EXPECT_EQ(TakeOutput(), "");
    Cvar_Set("developer", "1");
    // Of these 300 characters 255 survive: all 200 of the first text and 55 percent signs, which
    // would be garbled if the text were used as a format.
    const std::string first(200, 'a'), second(100, '%');
    Call("developer_print", {first.c_str(), second.c_str()});
    EXPECT_EQ(TakeOutput(), (first + second).substr(0, 255));

    Call("break");
    EXPECT_EQ(TakeOutput(), "break statement\n");
    Call("print_edict", {EDICT_NUM(2)});
    EXPECT_EQ(TakeOutput(), "\nEDICT 2:\n");
    Call("dump_edicts");
    EXPECT_THAT(TakeOutput(), HasSubstr("4 entities\n"));
}

TEST_F(Builtins, ErrorsShowSelfAndAnObjectErrorRemovesIt)
{
    for (const bool object : {false, true}) {
        Start();
        Edict& self = ED_Alloc();
        pr_globals->self = PR_EntityValue(self);
        EXPECT_EQ(ProgramErrorOf([&] {
                      Call(object ? "object_error" : "error", {"went ", "wrong"});
                  }),
                  std::string("======") + (object ? "OBJECT" : "SERVER") +
                      " ERROR in call2:\nwent wrong\n\nEDICT 4:\n");
        EXPECT_EQ(self.free, object);
    }
}

TEST_F(Builtins, ReachVariablesAndCommands)
{
    Start();
    Call("cvar_set", {"scratch1", "2.5"});
    EXPECT_EQ(Call("cvar", {"scratch1"}).Float(), 2.5);
    EXPECT_EQ(Call("cvar", {"unknown"}).Float(), 0);
    // The third argument is cut to a whole number, 2.9 to 2; without one the flag is 0.
    Call("cvar_set", {"saved1", "3", 2.9});
    EXPECT_EQ(Cvar_FindVar("saved1")->server, 2);
    EXPECT_EQ(Cvar_FindVar("scratch1")->server, 0);
    Call("cvar_set", {"unknown", "3", 1});
    EXPECT_EQ(TakeOutput(), "Cvar_Set: variable unknown not found\n");

    Call("local_command", {"echo queued\n"});
    EXPECT_THAT(support::Run(""), HasSubstr("queued"));

    // The first change of level wins, and the second request is dropped. The name goes into a
    // console command, where a semicolon would begin another, so test;quit is refused.
    Call("change_level", {"test"});
    Call("change_level", {"second"});
    EXPECT_THAT(support::Run(""), testing::AllOf(HasSubstr("SV_SpawnServer"), Not(HasSubstr("second"))));
    EXPECT_THAT(ProgramErrorOf([] { Call("change_level", {"test;quit"}); }), EndsWith("bad map name test;quit\n"));
}

TEST_F(Builtins, PlaceAndSizeEntities)
{
    Start();
    Edict& edict = PR_Edict(Call("spawn").Word());
    Call("set_size", {edict, Vector3{-1, -2, -3}, Vector3{4, 4, 4}});
    Call("set_origin", {edict, Vector3{10, 20, 30}});
    // The size is maxs less mins, 4 + 1 = 5 on x. For abs_min, mins is added to the origin and the
    // margin taken off: 10 - 1 - 1 = 8.
    EXPECT_EQ(edict.fields.size, (Vector3{5, 6, 7}));
    EXPECT_EQ(edict.fields.abs_min, (Vector3{8, 17, 26})) << "linked, with a margin of 1";

    Call("set_model", {edict, "progs/player.mdl"});
    EXPECT_EQ(edict.fields.model_index, 2);
    EXPECT_STREQ(PR_String(edict.fields.model), "progs/player.mdl");
    EXPECT_EQ(edict.fields.maxs, sv.models[2]->maxs);
    Call("set_model", {edict, ""});
    EXPECT_EQ(edict.fields.model_index, 0);
    EXPECT_EQ(edict.fields.size, Vector3{});

    // Client 1 owns edict 2, and the globals count from 1, so element 15 arrives in parm16.
    svs.clients[1].spawn_parms[15] = 6;
    Call("set_spawn_parms", {EDICT_NUM(2)});
    EXPECT_EQ(pr_global_words[ED_FindGlobal("parm16")->ofs].number, 6);
}

TEST_F(Builtins, SearchesSkipFreeEdictsAndEndAtTheWorld)
{
    Start();
    for (const float x : {0, 10, 20, 30, 40}) { // edicts 4 to 8
        Edict& edict = ED_Alloc();
        edict.fields.classname = PR_StringValue(x == 10 ? "odd" : "even");
        edict.fields.solid = x == 30 ? SOLID_NOT : SOLID_TRIGGER;
        edict.fields.origin = {x, 0, 0};
        edict.fields.maxs = {0, 0, 8};
    }
    Call("remove", {EDICT_NUM(6)});

    EXPECT_EQ(Call("next_edict", {EDICT_NUM(5)}).EdictNumber(), 7);
    EXPECT_EQ(Call("next_edict", {EDICT_NUM(8)}).EdictNumber(), 0);
    // A search begins after the edict it is given: from 4 it passes the odd 5 and the free 6, and
    // from 5 it does not find 5 again.
    EXPECT_EQ(Call("find", {EDICT_NUM(4), FieldOf("classname"), "even"}).EdictNumber(), 7);
    EXPECT_EQ(Call("find", {EDICT_NUM(5), FieldOf("classname"), "odd"}).EdictNumber(), 0);

    // Each edict found goes to the head of the chain, so the numbers come out in descending order;
    // the world's 0 ends the chain.
    const auto within = [](float radius) {
        std::vector<int> numbers;
        for (EntityValue next = Call("find_radius", {Vector3{10, 0, 4}, radius}).Word(); next;
             next = PR_Edict(next).fields.chain)
            numbers.push_back(NUM_FOR_EDICT(PR_Edict(next)));
        return numbers;
    };
    // Distance is measured to the middle of the box. A maxs.z of 8 puts that at height 4, so edict
    // 5 is at distance 0, which a radius of 0 still includes. At 30, edict 8 is just in reach,
    // while 7 is left out as not solid and 6 as free.
    EXPECT_EQ(within(0), std::vector{5});
    EXPECT_EQ(within(30), (std::vector{8, 5, 4}));
}

TEST_F(Builtins, PrecacheListsTakeEachNameOnceUntilTheyAreFull)
{
    Start();
    // Start ends with the level running, but precaching is allowed only while it loads.
    sv.state = ServerPhase::loading;
    EXPECT_EQ(Call("precache_file", {"anything"}).Text(), "anything");
    EXPECT_EQ(Call("precache_model", {"progs/player.mdl"}).Text(), "progs/player.mdl");
    EXPECT_EQ(sv.model_precache[3], nullptr);
    EXPECT_EQ(FatalErrorOf([] { Call("precache_model", {"none.mdl"}); }), "Mod_LoadModel: none.mdl not found");

    // Slot 0 is not used for a name, so 255 names fill the list. Repeating sound1 each time would
    // overflow it early if a known name took another slot.
    std::vector<std::string> names(MAX_SOUNDS);
    for (int index = 1; index < MAX_SOUNDS; ++index) {
        names[index] = "sound" + std::to_string(index);
        Call("precache_sound", {names[index].c_str()});
        Call("precache_sound", {"sound1"});
    }
    EXPECT_STREQ(sv.sound_precache[255], "sound255");
    EXPECT_THAT(ProgramErrorOf([] { Call("precache_sound", {"more"}); }), EndsWith("PF_precache_sound: overflow\n"));

    for (const char* name : {"", " x", "\x80x"}) {
        Start();
        sv.state = ServerPhase::loading;
        EXPECT_THAT(ProgramErrorOf([&] { Call("precache_sound", {name}); }), EndsWith("Bad string\n"));
    }
}

TEST_F(Builtins, BadArgumentsAreRunTimeErrors)
{
    const Bits world{0};
    const struct {
        const char* builtin;
        Value a, b, c;
        const char* message;
    } cases[] = {
        {"precache_model", "x", 0, 0, "PF_Precache_*: Precache can only be done in spawn functions\n"},
        {"set_model", world, "x", 0, "no precache: x\n\n"},
        {"set_size", world, Vector3{0, 0, 1}, Vector3{}, "backwards mins/maxs\n"},
        {"set_spawn_parms", world, 0, 0, "Entity is not a client\n"},
        {"client_command", world, "x", 0, "Parm 0 not a client\n"},
        {"write_byte", 4, 0, 0, "WriteDest: bad destination\n"},
        {"write_byte", 1, 0, 0, "WriteDest: not a client\n"},
        {"light_style", 64, "a", 0, "bad light style 64\n"},
        {"remove", Bits{1}, 0, 0, "bad entity 1\n"},
        {"find", world, Bits{1000}, "x", "bad field 1000\n"},
        {"cvar", Bits{-1000}, 0, 0, "bad string -1000\n"},
    };
    // Only the end of the message is compared, since a trace of the program's stack comes before
    // it. Destination 1 means the client in msg_target, which is still the world here.
    for (const auto& test : cases) {
        Start();
        EXPECT_THAT(ProgramErrorOf([&] { Call(test.builtin, {test.a, test.b, test.c}); }), EndsWith(test.message));
    }
}

} // namespace
