/*
 * Draws pictures, text and overlays in a booted client and reads the screen back to compare
 * colours. Start boots the client and paints the screen brown with Wipe, so a pixel that no longer
 * shows brown has been drawn on, which is what CountChanged counts. Drawing and console settings
 * stay until they are replaced, so the cases in a loop depend on their order or wipe the screen
 * first.
 */
#include "models/draw.h"

#include "foundation/command.h"
#include "foundation/wad.h"
#include "gamedata/wad.h"
#include "support/pixels.h"
#include "ui/screen.h"

#include <numeric>

using namespace support;
using gamedata::Image;

namespace {

// Red and green above, blue and a hole below.
Image Quarters(int width, int height)
{
    // Doubling before the division picks the half: at a width of 24, x = 11 gives 22 / 24 = 0 and
    // x = 12 gives 1. Coordinates must stay below the size, as the result is an index into two
    // entries.
    return Image::Paint(width, height, [&](int x, int y) {
        const uint8_t colors[2][2] = {{RED.index, GREEN.index}, {BLUE.index, gamedata::TRANSPARENT_INDEX}};
        return colors[2 * y / height][2 * x / width];
    });
}

void Wipe()
{
    GL_Set2D();
    Draw_Fill(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, BROWN.index);
}

void Start(const gamedata::Pack& files = {})
{
    BootPlainClient({}, files);
    Wipe();
}

int CountChanged(int left, int top, int width, int height)
{
    int count = 0;
    for (int y = top; y < top + height; y++) {
        for (int x = left; x < left + width; x++)
            count += !testing::Value(PixelAt(x, y), Shows(BROWN));
    }
    return count;
}

TEST(Pictures, SmallOnesShareATextureAndAllAreDrawnAlike)
{
    Start();
    gamedata::Wad wad;
    wad.AddPicture("icon", Quarters(24, 24)).AddPicture("badge", Quarters(40, 32)).AddPicture("bar", Quarters(64, 32));
    WriteGameFile("more.wad", wad.Build());
    WriteGameFile("gfx/plaque.lmp", WritePicture(Quarters(100, 50)));
    W_LoadWadFile("more.wad");

    const Pic* pics[] = {Draw_PicFromWad("icon"), Draw_PicFromWad("badge"), Draw_PicFromWad("bar"),
                         Draw_CachePic("gfx/plaque.lmp")};
    EXPECT_EQ(pics[0]->texnum, pics[1]->texnum);
    EXPECT_NE(pics[0]->texnum, pics[2]->texnum);
    EXPECT_EQ(Draw_PicFromWad("ICON"), pics[0]);
    EXPECT_EQ(Draw_CachePic("gfx/plaque.lmp"), pics[3]);

    for (const Pic* pic : pics) {
        SCOPED_TRACE(pic->width);
        Wipe();
        Draw_Pic(100, 200, pic);
        EXPECT_THAT(PixelAt(102, 202), Shows(RED));
        // The column 97 + width is the third from the right edge of a picture drawn at 100, clear
        // of any blending at the border.
        EXPECT_THAT(PixelAt(97 + pic->width, 202), Shows(GREEN));
        EXPECT_THAT(PixelAt(102, 197 + pic->height), Shows(BLUE));
        EXPECT_THAT(PixelAt(97 + pic->width, 197 + pic->height), Shows(BROWN));

        // The source starts at the middle column, so the 10 x 10 piece comes from the green
        // quarter. Column 310 is the first one past it and must stay brown.
        Draw_SubPic(300, 200, pic, pic->width / 2, 0, 10, 10);
        EXPECT_THAT(PixelAt(305, 205), Shows(GREEN));
        EXPECT_THAT(PixelAt(310, 205), Shows(BROWN));

        // Half of the picture lies off the left edge, so the screen's column 3 shows picture
        // column width / 2 + 3, which is green.
        Draw_TransPic(-pic->width / 2, -2, pic);
        EXPECT_THAT(PixelAt(3, 3), Shows(GREEN));
    }
}

TEST(Pictures, MissingDamagedOrTooManyAreFatal)
{
    Start();
    gamedata::Bytes cut = WritePicture(Image(8, 8));
    cut.pop_back();
    WriteGameFile("cut.lmp", cut);
    EXPECT_EQ(FatalErrorOf([] { Draw_CachePic("none.lmp"); }), "Draw_CachePic: failed to load none.lmp");
    EXPECT_EQ(FatalErrorOf([] { Draw_CachePic("cut.lmp"); }), "Draw_CachePic: failed to load cut.lmp");

    const auto load_many = [] {
        // This asks for 129 different names, so that a cache of 128 overflows even if it was empty
        // before.
        for (int i = 0; i <= 128; i++) {
            const std::string name = std::to_string(i) + ".lmp";
            WriteGameFile(name, WritePicture(Image(1, 1)));
            Draw_CachePic(name.c_str());
        }
    };
    EXPECT_EQ(FatalErrorOf(load_many), "menu_numcachepics == MAX_CACHED_PICS");
}

TEST(Pictures, TheMenuPlayerIsRecoloured)
{
    Start(gamedata::Pack().Add("gfx/menuplyr.lmp", WritePicture(Quarters(80, 96))));
    std::array<uint8_t, 256> table;
    std::iota(table.begin(), table.end(), 0);
    // The table maps each index to itself except red, so the green quarter and the hole show that
    // nothing else changes.
    table[RED.index] = BLUE.index;
    Draw_TransPicTranslate(0, 0, Draw_CachePic("gfx/menuplyr.lmp"), table);
    EXPECT_THAT(PixelAt(20, 20), Shows(BLUE));
    EXPECT_THAT(PixelAt(60, 20), Shows(GREEN));
    EXPECT_THAT(PixelAt(60, 70), Shows(BROWN));
}

TEST(Text, AStringIsItsCharactersWithoutTheBlanks)
{
    Start();
    EXPECT_FALSE(Draw_Character(0, 0, ' ' + 128));
    EXPECT_FALSE(Draw_Character(0, -8, 'W'));
    EXPECT_TRUE(Draw_Character(0, 0, 'W'));
    const int glyph = CountChanged(0, 0, 8, 8);
    EXPECT_GT(glyph, 8);
    EXPECT_LT(glyph, 64);

    Draw_String(0, 16, "W W");
    EXPECT_EQ(CountChanged(16, 16, 8, 8), glyph);
    // The area is wider and taller than the text and still counts two glyphs, so the blank and the
    // surroundings stay untouched.
    EXPECT_EQ(CountChanged(0, 12, 32, 16), 2 * glyph);

    EXPECT_EQ(support::Run("gl_smoothfont 3; gl_smoothfont"), "gl_smoothfont is 3\n");
}

TEST(ConsoleBackground, FadesInAsItComesDownAndCarriesTheStamp)
{
    Start(gamedata::Pack().Add("gfx/conback.lmp", WritePicture(Image(320, 200, BLUE.index))));
    Draw_ConsoleBackground(150);
    EXPECT_THAT(PixelAt(10, 140), Shows(BLUE * 0.5 + BROWN * 0.5));
    EXPECT_THAT(PixelAt(10, 150), Shows(BROWN));

    Draw_ConsoleBackground(WINDOW_HEIGHT);
    const auto stamped = [](int left) {
        for (int x = left; x < left + 200; x++) {
            if (!testing::Value(PixelAt(x, 455), Shows(BLUE)))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(stamped(100));
    EXPECT_TRUE(stamped(400));
}

// An off-screen window has one buffer, which is both the front and the back.
TEST(LoadingDisc, AppearsInTheCornerWhereTheFrontBufferCanTakeIt)
{
    Start();
    // The unusable case has to come first: nothing wipes the screen between the rounds, and a disc
    // already drawn would be counted.
    for (const bool usable : {false, true}) {
        gl_frontbuffer = usable;
        Draw_BeginDisc();
        EXPECT_EQ(CountChanged(WINDOW_WIDTH - 16, 8, 8, 8) > 0, usable);
    }
}

TEST(FadeScreen, DarkensByAnyAmount)
{
    Start();
    support::Run("gl_fadescreen_alpha 0.25");
    Draw_FadeScreen();
    EXPECT_THAT(PixelAt(639, 479), Shows(BROWN * 0.75));
}

TEST(Crosshair, HasItsPatternColourAndPlace)
{
    Start();
    // This puts the centre of the view at (100, 100), the middle of the area that is counted
    // below.
    scr_vrect = {0, 0, 200, 200};
    const struct {
        const char* settings;
        int pixels; // a texel of a pattern is 2 x 2 on this screen
        Color centre;
    } cases[] = {
        {"crosshair 0", 0, BROWN},
        {"crosshair 2.7; crosshaircolor 64", 8 * 4, BROWN},
        {"crosshair 3", 5 * 4, RED},
        {"crosshair 4; crosshaircolor \"10 250 90\"", 4, {10, 250, 90}},
        {"crosshaircolor \"10 250 90 //a comment\"", 4, {10, 250, 90}},
        {"crosshaircolor \"32 0\"; crosshairalpha 0.5; crosshairsize 2", 16, BLUE * 0.5 + BROWN * 0.5},
        {"cl_crossx 50", 0, BROWN},
    };
    // Settings carry over from case to case, so "crosshair 3" still has colour 64. In the sixth
    // case, size 2 doubles both sides of the single texel, and 4 pixels become 16.
    for (const auto& [settings, pixels, centre] : cases) {
        support::Run(settings);
        Wipe();
        Draw_Crosshair();
        EXPECT_EQ(CountChanged(88, 88, 24, 24), pixels) << settings;
        EXPECT_THAT(PixelAt(100, 100), Shows(centre)) << settings;
    }

    // A frame may be drawn while a command runs, which must keep its own arguments.
    Cmd_TokenizeString("running command");
    Draw_Crosshair();
    EXPECT_STREQ(Cmd_Argv(1), "command");
    EXPECT_EQ(Cmd_Argc(), 2);

    support::Run("crosshair 7; cl_crossx 0");
    Draw_Crosshair();
    Draw_Character(0, 0, '+');
    // The character is 8 x 8 and centred on 100, so it covers 96 to 103. The crosshairs drawn
    // since the last wipe lie 50 to the right and do not disturb the count.
    EXPECT_EQ(CountChanged(96, 96, 8, 8), CountChanged(0, 0, 8, 8));
}

} // namespace
