// For tests that draw: a client whose palette has plain colours, and the pixels of its back buffer.
#pragma once

#include "gamedata/pack.h"
#include "platform/gl.h"
#include "platform/video.h"
#include "support/engine.h"
#include "ui/screen.h"

#include <gmock/gmock.h>

#include <cmath>

namespace support {

struct Color {
    double red, green, blue;

    Color operator*(double factor) const { return {red * factor, green * factor, blue * factor}; }
    Color operator+(const Color& other) const { return {red + other.red, green + other.green, blue + other.blue}; }

    friend std::ostream& operator<<(std::ostream& out, const Color& color)
    {
        return out << "(" << color.red << ", " << color.green << ", " << color.blue << ")";
    }
};

MATCHER_P(Shows, color, testing::PrintToString(color))
{
    constexpr double ROUNDING = 4;
    return std::abs(arg.red - color.red) <= ROUNDING && std::abs(arg.green - color.green) <= ROUNDING &&
           std::abs(arg.blue - color.blue) <= ROUNDING;
}

// A paint fills a row of 16 palette entries. The other entries are the grey of their own number.
struct Paint : Color {
    uint8_t index;
};

constexpr Color BLACK = {0, 0, 0};
constexpr Paint BLUE = {{0, 0, 200}, 32};
constexpr Paint GREEN = {{0, 200, 0}, 48};
constexpr Paint RED = {{200, 0, 0}, 64};
constexpr Paint BROWN = {{120, 80, 40}, 80};
constexpr Paint GLOWING = {{0, 240, 240}, 224};

constexpr int WINDOW_WIDTH = 640, WINDOW_HEIGHT = 480;

// No gamma comes between the palette and the screen, and the 2-D screen is as large as the window.
inline void BootPlainClient(Arguments arguments = {}, gamedata::Pack files = {})
{
    gamedata::ByteWriter palette;
    for (int index = 0; index < 256; index++) {
        Color color = Color{1, 1, 1} * index;
        for (const Paint& paint : {BLUE, GREEN, RED, BROWN, GLOWING}) {
            if (index / 16 == paint.index / 16)
                color = paint;
        }
        palette.Byte(int(color.red)).Byte(int(color.green)).Byte(int(color.blue));
    }
    WriteGameFile("pak1.pak", files.Add("gfx/palette.lmp", palette.bytes).Add("kerfu.rc", "\n").Build());

    arguments.insert(arguments.end(), {"-gamma", "1"});
    BootClient(arguments);
    scr_skipupdate = true; // or every print would draw the console
    vid.width = WINDOW_WIDTH;
    vid.height = WINDOW_HEIGHT;
}

// Counted from the top left. Also fails the test when anything before has raised a GL error.
inline Color PixelAt(int x, int y)
{
    uint8_t rgba[4] = {};
    glReadPixels(x, WINDOW_HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return {double(rgba[0]), double(rgba[1]), double(rgba[2])};
}

} // namespace support
