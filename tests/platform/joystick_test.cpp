/*
 * Drives the engine's joystick input through a virtual SDL device. The fixture attaches the
 * device, boots a client that must detect it and switches the joystick on; the tests then set
 * axes, buttons and the hat, and look at the view angles, movement and held keys that result. One
 * test goes further and walks a player through a running map.
 */
#include "client/client.h"
#include "host/host.h"
#include "platform/input.h"
#include "progs/edict.h"
#include "server/server.h"
#include "support/engine.h"
#include "ui/keys.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr Sint16 HALF = 16384;

// A client with a virtual device of six axes, eight buttons and a hat, and no other.
class Joystick : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        if (SDL_NumJoysticks() > 0)
            GTEST_SKIP() << "the engine would pick the real joystick";
        // The device has to exist before the client boots, because detection is expected in the
        // start-up output.
        device = SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 6, 8, 1));
        ASSERT_NE(device, nullptr);

        support::BootClient({"-joystick"});
        ASSERT_THAT(support::TakeOutput(), HasSubstr("\njoystick detected\n\n"));
        support::Run("joystick 1");
    }

    static std::vector<int> KeysHeld()
    {
        // key_down is read after both calls have run. The scan goes upwards, so callers must list
        // the keys they expect in ascending order.
        UserCmd cmd{};
        IN_Move(cmd);
        IN_SendJoystickKeys();
        std::vector<int> keys;
        for (int key = 0; key < MAX_KEYS; ++key) {
            if (key_down[key])
                keys.push_back(key);
        }
        return keys;
    }

    SDL_Joystick* device = nullptr;
};

} // namespace

TEST_F(Joystick, AxesDriveWhatTheyAreMappedTo)
{
    // Half deflection at a speed of 100 over a 0.1 second frame turns 0.5 * 100 * 0.1 = 5 degrees.
    // Movement is not scaled by the frame time: 0.5 * 100 gives 50, and +speed doubles it to 100.
    // In the last case the axis is 100 short of half, and joywwhack1 has to make up the difference
    // for exactly 50.
    const struct {
        const char* settings;
        int axis;
        Sint16 position;
        float yaw, pitch, forward, side, up;
    } cases[] = {
        {"", 0, HALF, -5, 0, 0, 0, 0},
        {"joyyawthreshold 0.5", 0, HALF, 0, 0, 0, 0, 0},
        {"joywwhack2 1", 0, -HALF, 4.2724609f, 0, 0, 0, 0},
        {"+strafe", 0, HALF, 0, 0, 0, 50, 0},
        {"", 1, HALF, 0, 5, 0, 0, 0},
        {"m_pitch -1", 1, HALF, 0, -5, 0, 0, 0},
        {"freelook 0; +speed", 1, -HALF, 0, 0, 100, 0, 0},
        {"joystick 0", 0, HALF, 0, 0, 0, 0, 0},
        {"joyadvanced 1; joyadvaxisz 20", 2, HALF, -90, 0, 0, 0, 0},
        {"joyadvanced 1; joyadvaxisz 18", 2, HALF, 0, 80, 0, 0, 0},
        {"joyadvanced 1; joyadvaxisz 1", 2, HALF, 0, 0, -50, 0, 0},
        {"joyadvanced 1; joyadvaxisz 3", 2, HALF, 0, 0, 0, -50, 0},
        {"joyadvanced 1; joyadvaxisz 7", 2, HALF, 0, 0, 0, 0, 0},
        {"joyadvanced 1; joyadvaxisu 5; joywwhack1 1", 4, HALF - 100, 0, 0, 0, 0, -50},
    };
    support::Run("cl_yawspeed 100; cl_pitchspeed 100; cl_forwardspeed 100; cl_sidespeed 100; cl_upspeed 100;"
                 "cl_movespeedkey 2; hv_fullpitch 0");
    host_frametime = 0.1;

    for (const auto& [settings, axis, position, yaw, pitch, forward, side, up] : cases) {
        SCOPED_TRACE(settings);
        // Settings outlive a case, so each one starts by undoing what the others change, held
        // +strafe and +speed included.
        support::Run("joystick 1; joyadvanced 0; joyyawthreshold 0.15; joywwhack2 0; m_pitch 1; freelook 1;"
                     "-strafe; -speed");
        // The mapping variables are set first, so that the update command works from their new
        // values.
        support::Run(std::string(settings) + "; joyadvancedupdate");
        for (int i = 0; i < 6; ++i)
            SDL_JoystickSetVirtualAxis(device, i, i == axis ? position : 0);

        cl.viewangles = {};
        UserCmd cmd{};
        IN_Move(cmd);
        EXPECT_FLOAT_EQ(cl.viewangles[YAW], yaw);
        EXPECT_FLOAT_EQ(cl.viewangles[PITCH], pitch);
        EXPECT_EQ((Vector3{cmd.forwardmove, cmd.sidemove, cmd.upmove}), (Vector3{forward, side, up}));
    }
}

TEST_F(Joystick, WalksThePlayer)
{
    support::Run("freelook 0; map start");
    support::RunFrames(10);
    ASSERT_EQ(cls.signon, SIGNONS);
    // A reference, so it follows the player as frames run, while start keeps the position from
    // before the push.
    const Vector3& origin = svs.clients[0].edict->fields.origin;
    const Vector3 start = origin;

    SDL_JoystickSetVirtualAxis(device, 1, -HALF);
    support::RunFrames(10);
    EXPECT_GT(DotProduct(origin - start, AnglesToVectors(cl.viewangles).forward), 20);
}

TEST_F(Joystick, ButtonsAndHatAreKeysUntilItIsUnplugged)
{
    SDL_JoystickSetVirtualButton(device, 3, 1);
    SDL_JoystickSetVirtualButton(device, 4, 1);
    SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_RIGHT);
    // Button indices count from 0: the fourth has a KEY_JOY number, while the fifth is counted
    // from KEY_AUX1.
    EXPECT_THAT(KeysHeld(), ElementsAre(KEY_JOY4, KEY_AUX1 + 4, KEY_AUX29 + 1));

    SDL_JoystickSetVirtualButton(device, 4, 0);
    // A diagonal sets two direction bits at once and is expected to hold no hat key at all.
    SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_RIGHTUP);
    EXPECT_THAT(KeysHeld(), ElementsAre(KEY_JOY4));

    // Index 0 is this device, as SetUp skips the test when another is present. Button 3 is still
    // down, so unplugging has to release it.
    SDL_JoystickDetachVirtual(0);
    EXPECT_THAT(KeysHeld(), IsEmpty());
}
