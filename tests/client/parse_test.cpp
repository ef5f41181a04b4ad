/*
 * Builds server messages byte by byte, feeds them to the client and checks the state they leave or
 * the error they raise. Bad input has three outcomes here: most damage ends the game with a
 * Host_Error, some impossible indexes stop the program, and a greeting that cannot be used is
 * abandoned with a complaint. The last test changes single bytes of a valid message to look for
 * input that none of this catches.
 */
#include "fixture.h"

#include "client/beams.h"
#include "client/relink.h"
#include "foundation/arguments.h"
#include "foundation/cvar.h"
#include "foundation/random.h"
#include "host/host.h"
#include "models/model.h"
#include "ui/screen.h"

using Parser = Watching;

namespace {

Message Baseline(int model)
{
    // Each axis is a coordinate in eighths and an angle in 256ths of a turn: 80 / 8 = 10 and 16 *
    // 360 / 256 = 22.5.
    return Message{model, 3, 1, 2}.Short(80).Bytes({16}).Short(160).Bytes({32}).Short(240).Bytes({64});
}

Message ClientData()
{
    // The flags say which optional fields follow, so the two must change together. The byte 5 is a
    // velocity of 5 * 16 = 80.
    Message data = Message{15}.Short(0x0001 | 0x0008 | 0x0020 | 0x0400 | 0x2000 | 0x4000);
    return data.Bytes({-8, 5, -3}).Long(0x400021).Bytes({150, CRATE_MODEL}).Short(-20).Bytes({9, 1, 2, 3, 4, 5});
}

} // namespace

TEST_F(Parser, AnUpdateTakesWhatItLacksFromTheBaseline)
{
    Feed(Message{22}.Short(300).Then(Baseline(CRATE_MODEL)));
    // The flags announce a long entity number, a frame, the y coordinate (-12 / 8 = -1.5) and the
    // roll (-64 is -90 degrees); the other values must come from the baseline.
    Feed(Time(1.1f).Bytes({0xc5, 0x42}).Short(300).Bytes({7}).Short(-12).Bytes({-64}));

    const Entity& entity = cl_entities[300];
    EXPECT_EQ(cl.num_entities, 301);
    EXPECT_STREQ(entity.model->name, "*1");
    EXPECT_EQ(std::tuple(entity.frame, entity.colormap, entity.skinnum), std::tuple(7, 1, 2));
    EXPECT_EQ(entity.origin, (Vector3{10, -1.5f, 30}));
    EXPECT_EQ(entity.angles, (Vector3{22.5f, 45, -90}));
}

TEST_F(Parser, ClientData)
{
    Feed(ClientData());
    EXPECT_EQ(cl.viewheight, -8);
    EXPECT_EQ(cl.mvelocity[0], (Vector3{80, 0, 0}));
    EXPECT_EQ(cl.punchangle, (Vector3{0, -3, 0}));
    EXPECT_TRUE(cl.onground);
    EXPECT_THAT(std::span(cl.stats, 11), testing::ElementsAre(-20, 0, CRATE_MODEL, 9, 150, 0, 1, 2, 3, 4, 5));
    // Bit 22 is among the items received and bit 1 is not, so only the former gets a time.
    EXPECT_EQ(cl.item_gettime[22], float(cl.time));
    EXPECT_EQ(cl.item_gettime[1], 0);
    // Health is -20, so the player's position is recorded as the place of death.
    EXPECT_EQ(cl.death_location, (Vector3{0, 0, 64}));

    standard_game = false;
    Feed(ClientData());
    // Outside the standard game the active weapon arrives as a bit number, so 5 becomes 1 << 5.
    EXPECT_EQ(cl.stats[STAT_ACTIVEWEAPON], 1 << 5);
}

TEST_F(Parser, OnlyTheFinaleOverridesTheBanOnCentrePrints)
{
    support::Run("con_nocenterprint 1");
    EXPECT_THAT(Feed(Message{26}.String("logged anyway")), HasSubstr("logged anyway"));
    EXPECT_LE(scr_centertime_off, 0);

    Feed(Message{31}.String("the end"));
    EXPECT_GT(scr_centertime_off, 0);
    EXPECT_EQ(cl.intermission, INTERMISSION_FINALE);
}

TEST_F(Parser, DamageEndsTheGameButNotTheProgram)
{
    Message statics;
    // Runs once more than the limit, so that the last entity is the one refused.
    for (int count = 0; count <= MAX_STATIC_ENTITIES; count++)
        statics.Bytes({20}).Then(Baseline(CRATE_MODEL));

    const struct {
        Message message;
        const char* error;
    } cases[] = {
        {{21}, "Illegible server message"},
        {{35}, "Illegible server message"},
        {{14, 0, 1}, "Bad server message"},
        {{3}, "Bad server message"},
        {{9, 1, 7, 17, 17}, "Bad server message"},
        {Message{4}.Long(16), "Server is protocol 16 instead of 15"},
        {{25, 2}, "Received signon 2 when at 4"},
        {{25, 9}, "Received signon 9 when at 4"},
        {Message{5}.Short(-1), "bad view entity -1"},
        {Message{5}.Short(2048), "bad view entity 2048"},
        {Time(NAN), "bad server time"},
        {Message{13, PLAYER_SLOTS}.String("x"), "svc_updatename > MAX_SCOREBOARD"},
        {Message{0x81, 0x40}.Short(2048), "CL_EntityNum: 2048 is an invalid number"},
        {Message{22}.Short(-5).Then(Baseline(1)), "CL_EntityNum: -5 is an invalid number"},
        {Message{6, 0}.Short(2049 * 8).Bytes({1}).Point({}), "CL_ParseStartSoundPacket: ent = 2049"},
        {Message{6, 0}.Short(8).Bytes({2}).Point({}), "bad sound index 2"},
        {Message{3, STAT_WEAPON}.Long(256), "bad weapon model 256"},
        {Message{20}.Then(Baseline(3)), "bad modelindex"},
        {statics, "Too many static entities"},
        {Message{23, 12}.Point({}).Bytes({10, 0}), "explosion without colors"},
        {Greeting({}), "the first model is not a map"},
        {Greeting({"progs/player.mdl"}), "the first model is not a map"},
        {Message{9, 1, 4, 16 + 14, 16, 16, 16, 16, 0}, "hvc_team_frags invalid team"},
        {Message{9, 1, 7, 16 + PLAYER_SLOTS, 16, 16, 17, 0}, "hvc_ping_times > MAX_SCOREBOARD"},
        {Message{9, 1, 7, 1, 1, 1, 1, 0}, "hvc_ping_times > MAX_SCOREBOARD"},
    };
    for (const auto& [message, error] : cases) {
        // The case before has ended its game, so each case needs a new one.
        Play();
        EXPECT_THAT(Feed(message), testing::AllOf(HasSubstr("Host_Error: "), HasSubstr(error)));
        EXPECT_EQ(cls.state, CLIENT_DISCONNECTED) << error;
    }
}

TEST_F(Parser, ImpossibleIndexesAreFatal)
{
    // These errors stop the program and not just the game, so they have to be caught before their
    // text can be compared.
    const auto fatal = [](const Message& message) { return support::FatalErrorOf([&] { Feed(message); }); };
    EXPECT_EQ(fatal(Message{3, 32}.Long(0)), "svc_updatestat: 32 is invalid");
    EXPECT_EQ(fatal(Message{12, 64}.String("m")), "svc_lightstyle > MAX_LIGHTSTYLES");
    EXPECT_EQ(fatal({0x81, 0x08, 5, PLAYER_SLOTS + 1}), "i >= cl.maxclients");
    EXPECT_EQ(fatal({23, 14}), "CL_ParseTEnt: bad type");
}

TEST_F(Parser, NothingIsParsedAfterAnAbandonedGreeting)
{
    const struct {
        Message greeting;
        const char* complaint;
    } cases[] = {
        {Message{11}.Long(14), "Server returned version 14, not 15"},
        {Message{11}.Long(15).Bytes({17}), "Bad maxclients (17) from server"},
        {Greeting(Names(256, "maps/room.bsp")), "Server sent too many model precaches"},
        {Greeting({"maps/room.bsp"}, Names(256, "misc/talk.wav")), "Server sent too many sound precaches"},
        {Greeting({"maps/room.bsp", "progs/absent.mdl"}), "Model progs/absent.mdl not found"},
    };
    for (const auto& [greeting, complaint] : cases) {
        // The copy leaves the table's greeting as it is. The print behind it must not appear: once
        // the greeting is given up, the bytes after it are not read as messages.
        const std::string printed = Feed(Message(greeting).Then(Print("the rest")));
        EXPECT_THAT(printed, HasSubstr(complaint));
        EXPECT_THAT(printed, Not(testing::ContainsRegex("the rest|Host_Error")));
        EXPECT_EQ(cl.worldmodel, nullptr);
    }
    EXPECT_THAT(Feed(Message{20}.Then(Baseline(1))), HasSubstr("svc_spawnstatic without a level"));

    Play();
    // The most names that fit, one fewer than the 256 refused above.
    Names most(255, "progs/player.mdl");
    most[0] = "maps/room.bsp";
    Feed(Greeting(most));
    EXPECT_EQ(cls.signon, 1);
}

// The sanitizers are the judge.
TEST_F(Parser, SurvivesMutatedMessages)
{
    // A long message with many kinds of field for a changed byte to fall into. It has to parse
    // without an error first, or the mutants would prove little.
    Message sound = Time(1.1f).Then(ClientData()).Then(CrateAt(2, {9, 9, 9}, 3, 15)).Bytes({20}).Then(Baseline(2));
    sound.Bytes({6, 3, 200, 64}).Short(9).Bytes({1}).Point({}).Bytes({29}).Point({}).Bytes({1, 99, 99, 17, 0, 77});
    sound.Bytes({23, 12})
        .Point({})
        .Bytes({10, 5, 23, 5})
        .Short(1)
        .Point({})
        .Point({99, 0, 0})
        .Bytes({19, 1, 2})
        .Point({});
    sound.Bytes({18})
        .Point({})
        .Bytes({1, 2, 3, 9, 70, 9, 1, 5, 17, 17, 17, 17, 0, 12, 0})
        .String("az")
        .Bytes({3, 4})
        .Long(7);
    ASSERT_THAT(Feed(sound), Not(HasSubstr("Host_Error")));

    // The fixed seed makes each run try the same mutants.
    RandomGenerator random(1);
    for (int round = 0; round < 300; round++) {
        // A new game starts after a disconnect, and also every 20 rounds, which clears what
        // earlier mutants left behind.
        if (cls.state != CLIENT_CONNECTED || round % 20 == 0)
            Play();
        Message mutant = sound;
        gamedata::Bytes& bytes = mutant.out.bytes;
        bytes[size_t(random.Next()) % bytes.size()] = uint8_t(random.Next());
        support::FatalErrorOf([&] { Feed(mutant); });
        // A bad value may do harm only when it is used, so entities, effects and the screen are
        // worked through after each mutant.
        CL_RelinkEntities();
        CL_UpdateTEnts();
        SCR_UpdateScreen();
    }
}
