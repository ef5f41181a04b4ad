/*
 * Plays the sample game's start map under a series of renderer settings and checks after each that
 * OpenGL reports no error and is back in its resting state. The client must have signed on before
 * the settings are tried.
 */
#include "client/client.h"
#include "platform/gl.h"
#include "support/engine.h"

#include <gtest/gtest.h>

namespace {

int StackDepth(GLenum stack)
{
    GLint depth = 0;
    glGetIntegerv(stack, &depth);
    return depth;
}

// Each setting stays for the frames that follow, while the player turns between the mirror and the court and fires.
TEST(SampleGame, NoSettingRaisesAGLErrorOrLeavesStateBehind)
{
    support::BootClient({"-width", "320", "-height", "240", "+map", "start"});
    support::RunFrames(10);
    ASSERT_EQ(cls.signon, SIGNONS);
    support::Run("cl_yawspeed 900; +left; +attack");

    for (const char* settings :
         {"r_shadows 1; gl_affinemodels 1; crosshair 2", "r_wateralpha 0.5; r_waterwarp 1; gl_overbright 1",
          "gl_texsort 0; gl_overbright 0; gl_flashblend 1", "r_mirroralpha 1; gl_ztrick 1; gl_cull 0; bf",
          "chase_active 1; lcd_x 2; contrast 3; viewsize 30", "gl_nobind 1; gl_finish 1; r_farclip 1e30; fov 170",
          "gl_texturemode 6; map foundry"}) {
        SCOPED_TRACE(settings);
        support::Run(settings);
        support::RunFrames(8);
        // Reading the error also clears it, so it is reported under the settings that raised it.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // A depth of 1 means that each matrix pushed was popped again.
        EXPECT_EQ(StackDepth(GL_MODELVIEW_STACK_DEPTH), 1);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    }
}

} // namespace
