// The builtins that send something to clients.

#include "level.h"

#include "host/clients.h"

namespace {

using gamedata::Bytes;

// Calls message builtins from a running level and compares the exact bytes they leave in the
// server's and one client's buffers. Take copies a buffer and empties it, so each check sees only
// what was written since the last one, and a check left out would spill into the next. The fixture
// prepares a client that counts as playing, which lets broadcasts reach its message buffer.
Bytes Take(Sizebuf& buffer)
{
    Bytes bytes(buffer.contents().begin(), buffer.contents().end());
    SZ_Clear(buffer);
    return bytes;
}

// The second slot is in the game, without a connection.
class MessageBuiltins : public Level {
protected:
    MessageBuiltins()
    {
        // The level has to exist first: the precache entry, the emptied signon and the client's
        // state are all laid over what Start sets up.
        Start();
        sv.sound_precache[1] = "hum.wav";
        SZ_Clear(sv.signon);
        client.active = client.spawned = true;
        client.message = SZ_Over(client.message_buffer);
    }

    // Slot 1 belongs to edict 2, because edict 0 is the world.
    Client& client = svs.clients[1];
};

TEST_F(MessageBuiltins, WriteEachFieldToEachDestination)
{
    // Destination 1 writes to the client named here; the other three go to buffers of the server.
    pr_globals->msg_target = PR_EntityValue(*client.edict);
    Sizebuf* const buffers[] = {&sv.datagram, &client.message, &sv.reliable_datagram, &sv.signon};
    for (int destination = 0; destination < 4; ++destination) {
        Call("write_byte", {destination, 200.9});
        Call("write_short", {destination, -2});
        Call("write_long", {destination, 65536});
        Call("write_coord", {destination, 1.5});
        Call("write_angle", {destination, 90});
        Call("write_string", {destination, "hi"});
        Call("write_entity", {destination, EDICT_NUM(3)});
        // 200.9 is cut to 200, numbers go low byte first, coordinates count eighths (1.5 * 8 = 12)
        // and angles 256ths of a turn (90 * 256 / 360 = 64).
        EXPECT_EQ(Take(*buffers[destination]), (Bytes{200, 254, 255, 0, 0, 1, 0, 12, 0, 64, 'h', 'i', 0, 3, 0}))
            << destination;
    }
}

TEST_F(MessageBuiltins, SendTextToClients)
{
    Call("client_print", {*client.edict, "a", "%"});
    Call("center_print", {*client.edict, "b"});
    Call("broadcast_print", {"c", "%"});
    // The pieces of a print are joined into one message, and a percent sign must arrive as plain
    // text.
    EXPECT_EQ(Take(client.message), (Bytes{8, 'a', '%', 0, 26, 'b', 0, 8, 'c', '%', 0}));

    // Another client is made current to show that the command goes to the one named and that
    // host_client is put back.
    host_client = svs.clients;
    Call("client_command", {*client.edict, "%s"});
    EXPECT_EQ(Take(client.message), (Bytes{9, '%', 's', 0}));
    EXPECT_EQ(host_client, svs.clients);

    Call("client_print", {ED_Alloc(), "a"});
    EXPECT_EQ(TakeOutput(), "tried to sprint to a non-client\n");
}

TEST_F(MessageBuiltins, LightStylesAreSentOnlyOnceTheLevelRuns)
{
    Call("light_style", {63.5, "az"});
    // The style number 63.5 is cut to 63.
    EXPECT_EQ(Take(client.message), (Bytes{12, 63, 'a', 'z', 0}));
    sv.state = ServerPhase::loading;
    Call("light_style", {63, "m"});
    EXPECT_EQ(Take(client.message), Bytes{});
    // While loading, the style is only stored.
    EXPECT_STREQ(sv.lightstyles[63], "m");
}

TEST_F(MessageBuiltins, StaticEntitiesAndSoundsGoIntoTheSignon)
{
    Edict& torch = ED_Alloc();
    Call("set_model", {torch, "progs/player.mdl"});
    torch.fields.frame = 3;
    torch.fields.colormap = 4;
    torch.fields.skin = 5;
    torch.fields.origin = {1, 2, 3};
    torch.fields.angles = {0, 90, 180};
    Call("make_static", {torch});
    // Position and angles alternate: x, pitch, y, yaw, z, roll.
    EXPECT_EQ(Take(sv.signon), (Bytes{20, 2, 3, 4, 5, 8, 0, 0, 16, 0, 64, 24, 0, 128}));
    EXPECT_TRUE(torch.free);

    Call("ambient_sound", {Vector3{1, 2, 3}, "hum.wav", 0.5, 3});
    Call("ambient_sound", {Vector3{1, 2, 3}, "other.wav", 0.5, 3});
    EXPECT_EQ(TakeOutput(), "no precache: other.wav\n");
    // Volume 0.5 * 255 is cut to 127 and attenuation is 3 * 64 = 192. The sound that was not
    // precached adds nothing.
    EXPECT_EQ(Take(sv.signon), (Bytes{29, 8, 0, 16, 0, 24, 0, 1, 127, 192}));
}

TEST_F(MessageBuiltins, SoundsAndParticlesGoIntoTheDatagram)
{
    Call("sound", {*client.edict, 3, "hum.wav", 0.5, 2});
    // Entity and channel share a 16-bit word, 2 * 8 + 3 = 19.
    EXPECT_EQ(Take(sv.datagram), (Bytes{6, 3, 127, 128, 2 * 8 + 3, 0, 1, 0, 0, 0, 0, 0, 0}));
    Call("particle", {Vector3{1, 2, 3}, Vector3{0, 0, 1}, 73, 20});
    // Directions count sixteenths, so 1 becomes 16.
    EXPECT_EQ(Take(sv.datagram), (Bytes{18, 8, 0, 16, 0, 24, 0, 0, 0, 16, 20, 73}));
    // 1.01 * 255 is cut to 257, which no longer fits in a byte.
    EXPECT_EQ(FatalErrorOf([&] {
                  Call("sound", {*client.edict, 0, "hum.wav", 1.01, 1});
              }),
              "SV_StartSound: volume = 257");
}

} // namespace
