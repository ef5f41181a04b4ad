#include "frame.h"

#include "client/client.h"
#include "client/view.h"
#include "platform/video.h"
#include "ui/keys.h"
#include "ui/matrix.h"
#include "ui/menu/menu.h"

#include <gtest/gtest.h>

namespace {

// Returns the frames that the effect still ran, up to `frames`.
int Advance(int frames)
{
    int count = 0;
    for (; count < frames && crosshair.value == 0; count++)
        SCR_DrawMatrix();
    return count;
}

} // namespace

TEST(Matrix, LeavesItsMessageAndGivesTheCrosshairBack)
{
    BootScreen(320, 240);
    support::Run("crosshair 3; matrix");
    EXPECT_EQ(crosshair.value, 3) << "not while disconnected";

    EnterLevel();
    support::Run("toggleconsole; matrix; matrix");
    EXPECT_EQ(key_dest, KEYDEST_GAME);
    EXPECT_STREQ(crosshair.string, "3");

    // 108 streams and 25 rows make 256 ticks of three frames.
    ASSERT_EQ(Advance(750), 750);
    Menu_Main_f();
    EXPECT_EQ(Frame().Text(96, 88, 19), Alt("O  N  W  A  R  D  S")) << "over the menu";
    EXPECT_EQ(Advance(100), 18);
    EXPECT_EQ(crosshair.value, 3);
}

// The sanitizers watch the grid.
TEST(Matrix, FitsAnyScreen)
{
    BootScreen(320, 240);
    cls.state = CLIENT_CONNECTED;
    for (const auto& [width, height] : {std::pair{320, 48}, {1624, 128}, {328, 1280}}) {
        vid.width = width;
        vid.height = height;
        SCR_Matrix_f();
        EXPECT_EQ(Advance(450), 450);
    }
}
