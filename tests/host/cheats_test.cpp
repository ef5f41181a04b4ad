/*
 * Types cheat commands as a connected player and checks the replies and the player's fields. The
 * fixture starts an arena with one client slot, joins a remote player and empties the console
 * output, so that a test sees just what it causes. Replies reach the player's stream while usage
 * texts land on the console, so the two are read apart.
 */
#include "client/client.h"
#include "foundation/arguments.h"
#include "gamedata/alias_model.h"
#include "host/cheats.h"
#include "progs/progs.h"
#include "support/arena.h"
#include "support/remote_player.h"

#include <gmock/gmock.h>
#include <optional>

using namespace support;
using testing::EndsWith;

namespace {

class Cheats : public testing::Test {
protected:
    void SetUp() override
    {
        auto progs = ArenaProgs();
        // Room for the expansion's two kinds of nails; its rockets get none, which a later test
        // needs.
        for (const char* field : {"ammo_nails1", "ammo_lava_nails"})
            progs.AddField(field, gamedata::Type::Float);
        StartArena(Hall(), progs, 1);
        edict = &client.emplace().Join({0, 0, STANDING});
        player = &edict->fields;
        TakeOutput();
    }

    // Returns what the player is told.
    std::string Cheat(const char* line)
    {
        client->Command(line);
        const std::string reply = client->TakeStream();
        // Skips the message's type byte; as a C string, the text ends at its first zero byte.
        return reply.empty() ? "" : reply.c_str() + 1;
    }

    std::optional<RemotePlayer> client;
    Edict* edict;
    EntityFields* player;
};

TEST_F(Cheats, SwitchesToggleOrTakeAValue)
{
    // The steps build on each other: god sets 64, notarget adds 128 to make 192, and the next god
    // takes 64 away. A value sets the mode instead of toggling it, so god 5 leaves it on.
    const struct {
        const char *line, *reply;
        int flags, move_type;
    } steps[] = {
        {"god", "godmode ON\n", 64, 3},   {"god 5", "godmode ON\n", 64, 3},       {"notarget", "notarget ON\n", 192, 3},
        {"god", "godmode OFF\n", 128, 3}, {"notarget 0", "notarget OFF\n", 0, 3}, {"noclip", "noclip ON\n", 0, 8},
        {"fly", "flymode ON\n", 0, 5},    {"noclip 0", "noclip OFF\n", 0, 3},     {"fly 1 2", "", 0, 3},
    };
    for (const auto& [line, reply, flags, move_type] : steps) {
        EXPECT_EQ(Cheat(line), reply);
        EXPECT_EQ(int(player->flags) & ~FL_ONGROUND, flags) << line;
        EXPECT_EQ(player->move_type, move_type) << line;
        // Flying counts as noclipping too, since 5 also differs from 3.
        EXPECT_EQ(host_noclipping, move_type != 3) << line;
    }
    EXPECT_EQ(TakeOutput(), "fly [value] : toggle fly mode. values: 0 = off, 1 = on\n");

    pr_globals->deathmatch = 1;
    EXPECT_EQ(Cheat("god") + Cheat("noclip") + Cheat("give h 1"), "");
    EXPECT_TRUE(!HasFlag(*edict, FL_GODMODE) && player->move_type == 3 && player->health == 100);
}

TEST_F(Cheats, GiveSetsWeaponsAmmunitionHealthAndArmor)
{
    for (const char* line : {"give 5", "give 0", "give 1", "give", "give s 1", "give n 2", "give r 3", "give c 4",
                             "give l 9", "give h 55", "give a 200", "give a 120", "give a 250", "give a -1"})
        Cheat(line);
    // Weapon 5 is bit 8 and armour 120 is 16384 with type 0.6. The bit of the earlier 200 must go,
    // and 250 and -1 change nothing.
    EXPECT_EQ(player->items, 8 + 16384);
    EXPECT_THAT((std::vector{player->ammo_shells, player->ammo_nails, player->ammo_rockets, player->ammo_cells,
                             player->health, player->armor_value, player->armor_type}),
                testing::ElementsAre(1, 2, 3, 4, 55, 120, 0.6f));
}

TEST_F(Cheats, GiveKnowsTheExpansionPacks)
{
    com_tarvenor = true;
    for (const char* line : {"give 6a", "give 9", "give 0"})
        Cheat(line);
    EXPECT_EQ(player->items, 65536 + 8388608 + 128);

    com_plenk = true;
    for (const char* line : {"give n 1", "give l 2", "give r 3"})
        Cheat(line);
    EXPECT_EQ(player->ammo_nails, 1);
    EXPECT_EQ(*ED_ExtensionField(*edict, fieldofs_ammo_lava_nails), 2);
    EXPECT_EQ(player->ammo_rockets, 0) << "this game has no field for them";

    // From here ammo_nails shows the lava nails: 4 arrives there, while the 5 plain nails go to
    // ammo_nails1 alone.
    player->weapon = 128;
    for (const char* line : {"give l 4", "give n 5"})
        Cheat(line);
    EXPECT_EQ(player->ammo_nails, 4);
    EXPECT_EQ(*ED_ExtensionField(*edict, fieldofs_ammo_nails1), 5);
}

TEST_F(Cheats, KcexecIsForDevelopers)
{
    Cheat("kcexec note");
    EXPECT_EQ(player->frags, 0);
    support::Run("developer 1");
    for (const char* line : {"kcexec note", "kcexec missing", "kcexec remove"})
        Cheat(line);
    // One call counts: the first came before developer was set, and missing and remove are
    // refused.
    EXPECT_EQ(player->frags, 1);
    EXPECT_EQ(TakeOutput(), "bad function\nbad function\n");
}

TEST(ModelViewer, StepsThroughTheFramesOfAModel)
{
    WriteGameFile("progs/three.mdl", WriteAliasModel(gamedata::BoxModel(PLAYER_BOX, 15, 3)));
    StartArena();
    EXPECT_EQ(support::Run("viewnext"), "No viewthing on map\n");

    EntityFields& thing = Spawn({}).fields;
    thing.classname = PR_StringValue("viewthing");
    EXPECT_THAT(support::Run("viewnext; viewmodel none; viewmodel"), EndsWith("Can't load none\nCan't load \n"));
    support::Run("viewmodel progs/three.mdl");
    // Stepping stops at both ends: viewprev stays at 0, and after 99 is cut to 2 viewnext stays
    // there. viewframe prints nothing.
    EXPECT_EQ(support::Run("viewprev; viewnext"), "frame 0: frame0\nframe 1: frame1\n");
    EXPECT_STREQ(cl.model_precache[int(thing.model_index)]->name, "progs/three.mdl");
    EXPECT_EQ(support::Run("viewframe 99; viewnext; viewframe -5"), "frame 2: frame2\n");
    EXPECT_EQ(thing.frame, 0);
}

} // namespace
