/*
 * Boots a test client, brings it into a level, and turns the back buffer into pixels that can be
 * searched for glyphs, pictures and palette colours. BootScreen has to run first, since the rest
 * needs its window and client; EnterLevel follows where a game is needed. Constructing a Frame
 * composes once and copies the result, so later changes to the client don't alter it. Text and
 * Number are built from GlyphAt and Shows, which both come down to HasColor on single pixels.
 */
#include "frame.h"

#include "client/client.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/wad.h"
#include "platform/gl.h"
#include "platform/palette.h"
#include "ui/menu/menu.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr uint32_t COLOR_BITS = 0xffffff;
// The clear colour (1, 0, 1) as it reads back on a little-endian machine: red in the low byte,
// then green and blue, with alpha masked off by COLOR_BITS.
constexpr uint32_t MARKER = 0xff00ff;
constexpr int TRANSPARENT = 255;
constexpr int TOLERANCE = 5; // in each channel, for filtering

PicData Picture(const std::string& name)
{
    if (!name.ends_with(".lmp"))
        return W_GetPicture(name.c_str());
    const uint8_t* file = COM_LoadTempFile(name.c_str());
    return W_ReadPicture({file, size_t(com_filesize)}).value();
}

} // namespace

void BootScreen(int width, int height, support::Arguments arguments)
{
    arguments.insert(arguments.end(), {"-width", std::to_string(width), "-height", std::to_string(height)});
    support::BootClient(arguments);
    support::Run("vid_consize 0; contrast 1");
    Menu_Close();
}

void EnterLevel()
{
    support::Run("r_norefresh 1; map start");
    for (int frame = 0; frame < 100 && cls.signon != SIGNONS; frame++)
        support::RunFrames(1);
    // A fatal assertion returns from this function alone; the test that called it goes on.
    ASSERT_EQ(cls.signon, SIGNONS);

    support::Run("r_norefresh 0");
    std::fill(std::begin(cl.item_gettime), std::end(cl.item_gettime), -10);
    cl.faceanimtime = 0;
    scr_con_current = scr_centertime_off = 0;
    Con_ClearNotify();
}

std::string Alt(std::string text)
{
    // Blanks keep their code, because GlyphAt reports an empty cell as a plain space; 'A' (65)
    // becomes 193.
    for (char& character : text)
        character = character == ' ' ? ' ' : char(character | 128);
    return text;
}

std::string Small(std::string digits)
{
    // '0' (48) becomes 18 and '9' becomes 27.
    for (char& digit : digits)
        digit = digit == ' ' ? ' ' : char(digit - 30);
    return digits;
}

Frame::Frame()
{
    // Saves the clear colour, so that the marker doesn't stay behind in the renderer's state.
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();

    SCR_ComposeFrame();
    width_ = scr_glwidth;
    height_ = scr_glheight;
    pixels_.resize(size_t(width_) * height_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

bool Frame::HasColor(int x, int y, int palette_index) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;

    const uint32_t seen = Pixel(x, y);
    for (const int shift : {0, 8, 16}) {
        if (std::abs(uint8_t(seen >> shift) - uint8_t(palette_rgba[palette_index] >> shift)) > TOLERANCE)
            return false;
    }
    return true;
}

// An empty view contains no pixel, so by default the whole screen is counted.
int Frame::UndrawnPixels(const VRect& view) const
{
    int count = 0;
    for (int y = 0; y < height_; y++) {
        for (int x = 0; x < width_; x++) {
            const bool in_view = x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
            count += !in_view && (Pixel(x, y) & COLOR_BITS) == MARKER;
        }
    }
    return count;
}

// Of the glyphs whose every pixel is there, the largest: a colon also holds a full stop.
int Frame::GlyphAt(int x, int y) const
{
    const std::span<const uint8_t> font = W_GetLumpData("conchars");
    int best = ' ', best_size = 0;
    for (int glyph = 0; glyph < 256; glyph++) {
        int size = 0;
        for (int pixel = 0; pixel < 64 && size >= 0; pixel++) {
            // The font is 128 pixels wide with 16 glyphs to a row: glyph 65 starts at row 32,
            // column 8. One wrong pixel sets the size to -1, which ends the scan.
            const int color = font[(glyph / 16 * 8 + pixel / 8) * 128 + glyph % 16 * 8 + pixel % 8];
            if (color != 0 && color != TRANSPARENT)
                size = HasColor(x + pixel % 8, y + pixel / 8, color) ? size + 1 : -1;
        }
        if (size > best_size) {
            best = glyph;
            best_size = size;
        }
    }
    return best;
}

std::string Frame::Text(int x, int y, size_t length) const
{
    std::string text;
    for (; text.size() < length; x += 8)
        text += char(GlyphAt(x, y));
    return text;
}

bool Frame::Shows(int x, int y, const std::string& name) const
{
    const PicData picture = Picture(name);
    for (int pixel = 0; pixel < int(picture.pixels.size()); pixel++) {
        const int color = picture.pixels[pixel];
        if (color != TRANSPARENT && !HasColor(x + pixel % picture.width, y + pixel / picture.width, color))
            return false;
    }
    return true;
}

std::string Frame::Number(int x, int y) const
{
    std::string text;
    bool warning = false;
    for (int place = 0; place < 3; place++) {
        text += ' ';
        for (const char character : std::string_view("-0123456789")) {
            const std::string lump = character == '-' ? "num_minus" : std::string("num_") + character;
            const bool in_warning_color = Shows(x + 24 * place, y, "a" + lump);
            if (in_warning_color || Shows(x + 24 * place, y, lump))
                text.back() = character;
            // One digit in the warning colour is enough to mark the whole number, as in " 25!".
            warning |= in_warning_color;
        }
    }
    return warning ? text + '!' : text;
}
