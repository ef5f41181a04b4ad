// What the server writes, against bytes put together by hand.

#include "foundation/arguments.h"
#include "matchers.h"
#include "progs/progs.h"
#include "server/entity_updates.h"
#include "support/arena.h"
#include "support/remote_player.h"

using namespace support;
using namespace std::string_literals;
using gamedata::Bytes;

namespace {

// Gives the writer an empty buffer as large as a datagram and returns a copy of just the bytes
// written, since the storage ends with the call.
template <typename Write>
Bytes Written(Write write)
{
    uint8_t storage[MAX_DATAGRAM];
    Sizebuf message = SZ_Over(storage);
    write(message);
    return BytesOf(message.contents());
}

// The viewer stands at its baseline, so that its own update is two bytes; those are left out.
Bytes UpdatesAround(Edict& viewer)
{
    viewer.baseline.origin = viewer.fields.origin;
    viewer.baseline.colormap = viewer.baseline.modelindex = 0;
    const Bytes all = Written([&](Sizebuf& message) { SV_WriteEntityUpdates(viewer, message); });
    // The first byte holds the flags and the second the number, which proves that the two bytes
    // left out belong to the viewer.
    EXPECT_EQ(all.at(1), NUM_FOR_EDICT(viewer));
    return {all.begin() + 2, all.end()};
}

// The first player's edict, without a client behind it. Calling this again moves the same edict
// back to the eye, but keeps its flags.
Edict& Viewer(const Vector3& eye = {0, 0, 46})
{
    Edict& viewer = EDICT_NUM(1);
    viewer.fields.origin = eye;
    return viewer;
}

TEST(Greeting, NamesTheLevelAndWhatToLoad)
{
    auto map = Hall();
    // The percent sign checks that the title is not taken as a format.
    map.world.insert(map.world.end(), {{"message", "100%s"}, {"sounds", "7"}});
    AddBrush(map, {{0, 0, 0}, {8, 8, 8}});
    StartArena(map);

    const std::string banner = "\x08\n\x1d" + std::string(35, 30) + "\x1f\n\n   \x01" + std::string(28, 2) + "\x03\0"s;
    const std::string version =
        "\x08\x02\n   \x04Holvarin Server Version 4.93\x06\n   \x07" + std::string(28, 8) + "\x09\0"s;
    // Protocol 15, four player places and the game type, then the title and the lists of models
    // and sounds, each closed by an empty string. After them come the music track, twice, and the
    // entity to look from.
    const std::string level = "\x0b\x0f\0\0\0\x04\x01"
                              "100%s\0maps/arena.bsp\0*1\0progs/player.mdl\0\0misc/h2ohit1.wav\0demon/dland2.wav\0\0"
                              "\x20\x07\x07\x05\x01\0"s;
    RemotePlayer player;
    EXPECT_EQ(player.TakeStream(), banner + version + level + "\x09hv_fullpitch 0; cl_fullpitch 0\n\0\x19\x01"s);

    // This kind of peer gets no pitch settings: the signon number follows directly on the view
    // entity.
    RemotePlayer proxy(2);
    EXPECT_THAT(proxy.TakeStream(), testing::EndsWith("\x05\x02\0\x19\x01"s));

    RunFrames(101);
    player.Receive();
    EXPECT_EQ(player.datagram, Bytes{svc_nop}) << "a waiting client is kept alive";
}

TEST(EntityUpdates, HoldOnlyWhatDiffersFromTheBaseline)
{
    StartArena();
    Edict& thing = Spawn({.origin = {100, 0, 50}});
    thing.baseline = {
        .origin = {100, 0, 50}, .angles = {}, .modelindex = 2, .frame = 0, .colormap = 0, .skin = 0, .effects = 0};

    thing.fields.origin.x = 100.09f;
    // A shift of 0.09 is below the threshold, so only the flags and number 5 remain: the world is
    // 0 and the players are 1 to 4.
    EXPECT_EQ(UpdatesAround(Viewer()), (Bytes{0x80, 5}));
    thing.fields.origin.x = 100.13f;
    thing.fields.angles = {0, 90, 0};
    // 0x92 marks the x origin and the yaw. 100.13 in eighths is 801, or 0x0321, and 90 degrees are
    // 64 of 256 steps.
    EXPECT_EQ(UpdatesAround(Viewer()), (Bytes{0x92, 5, 0x21, 0x03, 64}));

    thing.fields.effects = EF_OPTIONAL;
    EXPECT_NE(UpdatesAround(Viewer()), Bytes{});
    // The same entity is now held back, because this viewer skips optional ones.
    SetFlag(Viewer(), FL_SKIP_OPTIONAL);
    EXPECT_EQ(UpdatesAround(Viewer()), Bytes{});
}

TEST(EntityUpdates, TheLongestNeverOverflowTheDatagram)
{
    StartArena();
    // Makes 256 the next number, which no longer fits in one byte and so lengthens each update.
    sv.num_edicts = 256;
    // A hundred updates of 18 bytes are 1800, more than a datagram holds.
    for (int i = 0; i < 100; i++) {
        EntityFields& fields = Spawn({.origin = {1, 2, 32}, .move_type = MOVETYPE_STEP}).fields;
        fields.angles = {45, 90, 180};
        fields.frame = 3, fields.colormap = 4, fields.skin = 5, fields.effects = 8;
    }

    const Bytes updates = UpdatesAround(Viewer());
    EXPECT_EQ(Bytes(updates.begin(), updates.begin() + 18),
              (Bytes{0xff, 0x7f, 0, 1, 2, 3, 4, 5, 8, 8, 0, 32, 16, 0, 64, 0, 1, 128}));
    EXPECT_EQ(TakeOutput(), "packet overflow\n");

    // After the viewer's 2 bytes, room for 18 up to 35 bytes fits exactly one update, and half of
    // a second one must not be written.
    for (int room = 18; room < 36; room++) {
        std::vector<uint8_t> storage(2 + room);
        Sizebuf message = SZ_Over(storage);
        SV_WriteEntityUpdates(Viewer(), message);
        EXPECT_EQ(message.cursize, 2 + 18) << room;
    }
}

TEST(Culling, OnlyPlayersAreHiddenAndOnlyByTheWorld)
{
    auto map = Hall();
    map.Solid({{100, -100, 0}, {116, 100, 512}});
    map.Solid({{-100, 100, 0}, {100, 116, 48}});
    map.Room({{2000, 0, 0}, {2200, 200, 200}});
    AddBrush(map, {{-116, -100, 0}, {-100, 100, 512}});
    StartArena(map);
    RemotePlayer first, second;
    Edict& viewer = first.Join({0, 0, STANDING});
    Edict& other = second.Join({});
    // A zero baseline keeps the viewer's own update equally long in both counts.
    viewer.baseline = {};
    const auto updates = [&] { return Written([&](Sizebuf& out) { SV_WriteEntityUpdates(viewer, out); }).size(); };
    const auto is_sent_at = [&](Edict& edict, const Vector3& origin) {
        // Without a model the edict is not sent. The size measured that way is compared with the
        // size once the model is back and the edict is in place.
        const float model = std::exchange(edict.fields.model_index, 0);
        const size_t without = updates();
        edict.fields.model_index = model;
        Place(edict, origin);
        return updates() > without;
    };

    EXPECT_FALSE(is_sent_at(other, {200, 0, STANDING})) << "behind the wall";
    EXPECT_TRUE(is_sent_at(other, {200, 190, STANDING + 100})) << "a corner shows past it";
    EXPECT_TRUE(is_sent_at(other, {0, 200, STANDING})) << "the head shows over the low wall";
    EXPECT_TRUE(is_sent_at(other, {-200, 0, STANDING})) << "behind a door";
    Edict& monster = Spawn({});
    // The wall that hid the player does not hide a monster.
    EXPECT_TRUE(is_sent_at(monster, {200, 0, STANDING}));
    EXPECT_FALSE(is_sent_at(monster, {2100, 100, STANDING})) << "in a room that cannot be seen into";

    support::Run("sv_cullentities_notify 1");
    is_sent_at(other, {200, 0, STANDING});
    // Printed once, as the count without a model reports nothing.
    EXPECT_EQ(TakeOutput(), "Not visible\n");
    support::Run("sv_cullentities 0");
    EXPECT_TRUE(is_sent_at(other, {200, 0, STANDING}));
}

TEST(ClientData, CarriesDamageAndForcedAnglesOnce)
{
    StartArena();
    Edict& player = Viewer();
    EntityFields& fields = player.fields;
    const auto data = [&] { return Written([&](Sizebuf& message) { SV_WriteClientData(player, message); }); };
    fields.view_offset.z = 22;
    fields.health = -2;
    fields.items = 3;
    fields.weapon = 32;
    fields.current_ammo = 1, fields.ammo_shells = 2, fields.ammo_nails = 3, fields.ammo_rockets = 4;
    pr_globals->server_flags = 9;
    // The flags 0x4200 announce items and weapon model. The server flags sit in the top four bits
    // of the items, 9 << 28, which gives 0x90. A view height of 22 is the default and is left out.
    EXPECT_EQ(data(), (Bytes{15, 0x00, 0x42, 3, 0, 0, 0x90, 0, 0xfe, 0xff, 1, 2, 3, 4, 0, 32}));

    fields.damage_taken = 20, fields.damage_saved = 10, fields.fix_angle = 1;
    fields.damage_inflictor = PR_EntityValue(Spawn({.origin = {1, 2, 3}}));
    fields.angles = {0, 90, 0};
    fields.view_offset.z = -8, fields.ideal_pitch = 5, fields.weapon_frame = 6, fields.armor_value = 150;
    fields.punch_angle = {-2, 0, 0};
    fields.velocity = {320, 0, -170};
    fields.water_level = 2;
    fields.weapon_model = PR_StringValue("progs/player.mdl");
    // Outside the standard game the weapon goes out as the number of its bit: 32 is bit 5.
    standard_game = false;
    // Speeds are sent in sixteenths and cut towards zero: 320 is 20, and -170 is -10, or 0xf6.
    const Bytes status = {15, 0xa7, 0x7a, 0xf8, 5,    0xfe, 20, 0xf6, 3, 0, 0, 0x90,
                          6,  150,  2,    0xfe, 0xff, 1,    2,  3,    4, 0, 5};
    // The damage message gives armour 10 before blood 20, then the place in eighths, followed by
    // the forced angles with a yaw of 64.
    Bytes once = {19, 10, 20, 8, 0, 16, 0, 56, 0, 10, 0, 64, 0};
    once.insert(once.end(), status.begin(), status.end());
    EXPECT_EQ(data(), once);
    // Writing the data has cleared the damage and the forced angles, so a second call sends the
    // status alone.
    EXPECT_EQ(data(), status);

    fields.weapon = 0;
    EXPECT_EQ(data().size(), status.size()) << "the client always reads a weapon";
}

TEST(Broadcast, SoundsAndParticles)
{
    StartArena();
    const Edict& source = Spawn({.origin = {1, 2, 0}});
    const auto take = [] {
        Bytes bytes = BytesOf(sv.datagram.contents());
        SV_ClearDatagram();
        return bytes;
    };

    SV_StartSound(source, 3, "demon/dland2.wav", 255, 1);
    // Full volume and an attenuation of 1 are defaults and take no bytes. Entity and channel share
    // a number: 5 * 8 + 3 = 43.
    EXPECT_EQ(take(), (Bytes{6, 0, 43, 0, 2, 8, 0, 16, 0, 32, 0}));
    SV_StartSound(source, 0, "misc/h2ohit1.wav", 100, 0.5f);
    // Flags 3 announce both values, the attenuation in steps of 1/64: 0.5 is 32.
    EXPECT_EQ(take(), (Bytes{6, 3, 100, 32, 40, 0, 1, 8, 0, 16, 0, 32, 0}));
    SV_StartParticle({1, 0, 0}, {10, -10, 0.5f}, 73, 20);
    // Directions are sixteenths held within a signed byte: 10 would be 160 and becomes 127, and
    // -10 becomes -128.
    EXPECT_EQ(take(), (Bytes{18, 8, 0, 0, 0, 0, 0, 127, 128, 8, 20, 73}));

    SV_StartSound(source, 0, "DEMON/dland2.wav", 255, 1);
    // Precached names are compared with regard to case.
    EXPECT_EQ(TakeOutput(), "SV_StartSound: DEMON/dland2.wav not precacheed\n");
    // The channel has three bits beside the entity number, so 7 is the highest.
    EXPECT_EQ(FatalErrorOf([&] { SV_StartSound(source, 8, "", 255, 1); }), "SV_StartSound: channel = 8");

    for (int i = 0; i < 100; i++)
        SV_StartParticle({}, {}, 0, 0);
    // At twelve bytes each, 85 effects make 1020. The other fifteen are left out, and the buffer
    // does not overflow.
    EXPECT_EQ(take().size(), 85 * 12);
}

TEST(Broadcast, AFrameThatOverflowsIsDroppedWhole)
{
    auto progs = ArenaProgs();
    progs.Begin("frame_start_func"); // writes as many bytes as the level has secrets
    const auto again = progs.NewLabel(), done = progs.NewLabel();
    const auto count = progs.Global("secrets_total");
    progs.Place(again);
    progs.IfNot(count, done);
    progs.Call("write_byte", {progs.Float(0), progs.Float(svc_nop)});
    progs.Emit(gamedata::Op::SUB_F, count, progs.Float(1), count);
    progs.Goto(again);
    progs.Place(done);
    progs.End();
    StartArena(Hall(), progs);
    RemotePlayer player;
    player.Join({0, 0, STANDING});
    const auto received_with = [&](float bytes) {
        // The loop in the game logic counts this down to zero, so it has to be set before each
        // frame.
        pr_globals->secrets_total = bytes;
        RunFrames(1);
        player.Receive();
        return player.datagram.size();
    };

    const size_t plain = received_with(0);
    EXPECT_EQ(received_with(1030), plain);
    // Together with the plain part this makes 1023 bytes, the most that is sent; one more loses
    // the whole broadcast.
    EXPECT_EQ(received_with(float(1023 - plain)), 1023);
    EXPECT_EQ(received_with(float(1024 - plain)), plain);
}

TEST(Broadcast, AFullReliableDatagramIsHandedOnWithoutSplittingAMessage)
{
    auto progs = ArenaProgs();
    progs.Begin("client_kill_func");
    // Each kill adds 101 bytes to the shared reliable buffer and a print of 6, so thirty of them
    // come to more than 3000.
    progs.Call("write_byte", {progs.Float(2), progs.Float(svc_centerprint)});
    progs.Call("write_string", {progs.Float(2), progs.String(std::string(99, 'x'))});
    progs.Call("broadcast_print", {progs.String("died")});
    progs.End();
    StartArena(Hall(), progs);
    RemotePlayer player;
    player.Join({0, 0, STANDING}).fields.frags = 300;

    for (int i = 0; i < 30; i++)
        player.Command("kill");
    std::string stream = player.TakeStream();
    // The code 0x08 is a separate literal because the d of "died" would be read as a hex digit.
    for (const std::string& message : {"\x1a" + std::string(99, 'x') + '\0', "\x08"
                                                                             "died\0"s}) {
        // A message that is missing or cut in two makes erase throw, so all thirty have to arrive
        // whole.
        for (int i = 0; i < 30; i++)
            stream.erase(stream.find(message), message.size());
    }
    // Slot 0, then 300 as 0x012c with the low byte first.
    EXPECT_EQ(stream, "\x0e\0\x2c\x01"s) << "the new score";
}

} // namespace
