/*
 * Uploads small paletted images through the texture cache and reads them back from OpenGL to check
 * sizes, texels and filters; the last test places rectangles in an atlas without OpenGL. The
 * read-back helpers bind the texture that they ask about, so a test can query several in turn.
 * Settings changed by a test stay in force for its later steps, so the order of the steps matters.
 */
#include "models/textures.h"

#include "foundation/cvar.h"
#include "gamedata/image.h"
#include "models/atlas.h"
#include "support/pixels.h"

using namespace support;
using gamedata::Image;
using testing::ElementsAre;

namespace {

int Cache(const char* name, const Image& image, int flags = 0)
{
    return GL_CacheTexture(name, image.width, image.height, image.pixels.data(), flags);
}

int LevelProperty(int texnum, GLenum property, int level = 0)
{
    GLint value = 0;
    GL_BindForUpload(texnum);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, property, &value);
    return value;
}

// The red bytes of a level, which for the greys of the palette are their indices.
std::vector<uint8_t> Texels(int texnum, int level = 0)
{
    // LevelProperty leaves the texture bound, and glGetTexImage below relies on that.
    std::vector<uint8_t> red(size_t(LevelProperty(texnum, GL_TEXTURE_WIDTH, level)) *
                             LevelProperty(texnum, GL_TEXTURE_HEIGHT, level));
    // The default alignment of 4 would pad rows of one or two texels and write past the end of the
    // vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RED, GL_UNSIGNED_BYTE, red.data());
    return red;
}

int MinFilter(int texnum)
{
    GLint filter = 0;
    GL_BindForUpload(texnum);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

TEST(TextureCache, UploadsOnlyWhatChangedAndFreesOnlyTheWorld)
{
    BootPlainClient();
    const Image dark(4, 4, 130), light(4, 4, 200);
    const int wall = Cache("wall", dark, TF_WORLD), skin = Cache("skin", dark);
    // Textures without a name are not shared, even when their pixels are equal.
    EXPECT_NE(Cache("", dark), Cache("", dark));

    support::Run("gl_picmip 1");
    EXPECT_EQ(Cache("wall", dark, TF_WORLD), wall);
    // The new gl_picmip alone causes no upload: the same pixels keep their 4 x 4 texels. The
    // changed pixels below are uploaded under the old number, at 2 x 2.
    EXPECT_EQ(Texels(wall).size(), 16u);
    support::Run("gl_nobind 1");
    EXPECT_EQ(Cache("wall", light, TF_WORLD), wall);
    EXPECT_THAT(Texels(wall), ElementsAre(200, 200, 200, 200));

    support::Run("gl_free_world_textures 0");
    GL_FreeTextures();
    EXPECT_TRUE(glIsTexture(wall));
    support::Run("gl_free_world_textures 1");
    GL_FreeTextures();
    EXPECT_FALSE(glIsTexture(wall));
    EXPECT_EQ(Cache("skin", dark), skin);
    // The freed number is not handed out again; the wall gets one above the skin's.
    EXPECT_GT(Cache("wall", light, TF_WORLD), skin);
}

TEST(TextureUpload, ScalesToPowersOfTwoAndAveragesMipLevels)
{
    BootPlainClient();
    const auto ramp = [](int x, int y) { return 130 + 10 * x + 41 * y; };
    // Three columns stretched to four: the new texel centres lie at 0.375, 1.125, 1.875 and 2.625,
    // so columns 0, 1, 1 and 2 are taken.
    EXPECT_THAT(Texels(Cache("", Image::Paint(3, 1, ramp), TF_ALPHA)), ElementsAre(130, 140, 140, 150));

    const int mipped = Cache("", Image::Paint(4, 2, ramp), TF_MIPMAP);
    // The first block is (130 + 140 + 171 + 181) / 4 = 155.5, cut to 155; the second is 175.5, cut
    // to 175. The 1 x 1 level then holds the left texel, 155, and not the mean of the two.
    EXPECT_THAT(Texels(mipped, 1), ElementsAre(155, 175));
    EXPECT_THAT(Texels(mipped, 2), ElementsAre(155));

    const struct {
        const char* picmip;
        // A side of 24 is rounded up to 32 and then halved once for each step of gl_picmip. The
        // result stays at 1 or more, and a negative setting counts as 0.
        int side, uploaded;
    } cases[] = {{"0", 24, 32}, {"1", 24, 16}, {"99", 24, 1}, {"-3", 24, 32}, {"0", 0, 1}, {"1", 1024, 512}};
    for (const auto& [picmip, side, uploaded] : cases) {
        Cvar_Set("gl_picmip", picmip);
        EXPECT_EQ(LevelProperty(Cache("", Image(side, side), TF_MIPMAP), GL_TEXTURE_WIDTH), uploaded) << picmip;
    }

    EXPECT_EQ(LevelProperty(Cache("", Image(2, 2, 7), TF_ALPHA), GL_TEXTURE_ALPHA_SIZE), 0);
    EXPECT_GT(LevelProperty(Cache("", Image(2, 2, 255), TF_ALPHA), GL_TEXTURE_ALPHA_SIZE), 0);
    // Without TF_ALPHA the number of pixels must be a multiple of four, and 3 x 3 is 9. The 3 x 1
    // image above passes because it has the flag.
    EXPECT_EQ(FatalErrorOf([] { Cache("", Image(3, 3)); }), "GL_Upload8: s&3");
    EXPECT_EQ(FatalErrorOf([] { Cache("", Image(2048, 2048)); }), "GL_LoadTexture: too big");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(TextureMode, IsChosenByNameOrNumberAndAppliesToMipmappedTextures)
{
    BootPlainClient();
    const int mipped = Cache("mipped", Image(4, 4), TF_MIPMAP), flat = Cache("flat", Image(4, 4));
    const struct {
        const char *typed, *becomes;
        int filter;
    } cases[] = {{"3", "GL_NEAREST_MIPMAP_NEAREST", GL_NEAREST_MIPMAP_NEAREST},
                 {"gl_linear", "gl_linear", GL_LINEAR},
                 {"7", "GL_NEAREST", GL_NEAREST}};
    // A known number is replaced by its name, while a name matches in either case and stays as
    // typed. The unknown 7 prints the list and falls back to GL_NEAREST. The texture without
    // mipmaps keeps GL_LINEAR throughout.
    for (const auto& [typed, becomes, filter] : cases) {
        Cvar_Set("gl_texturemode", typed);
        EXPECT_STREQ(Cvar_VariableString("gl_texturemode"), becomes);
        EXPECT_EQ(MinFilter(mipped), filter);
        EXPECT_EQ(MinFilter(flat), GL_LINEAR);
    }
    EXPECT_THAT(TakeOutput(), testing::HasSubstr("bad filter name, available are:\nGL_NEAREST (1)\nGL_LINEAR (2)\n"));
}

TEST(Atlas, TakesTheLeftmostOfTheLowestPlacesThenTheNextPage)
{
    Atlas<2, 128> atlas;
    // The 64 x 8 piece would fit at x = 64 on the floor, but would touch the last column, so it
    // goes on top at height 10. The 100 x 111 piece finds its lowest place at 18, and 18 + 111 =
    // 129 is over 128, so it opens page 1; one row less still fits page 0.
    const struct {
        int width, height;
        AtlasPlace place;
    } cases[] = {{24, 24, {0, 0, 0}}, {40, 10, {0, 24, 0}},  {64, 8, {0, 24, 10}}, // the last column is never used
                 {39, 8, {0, 88, 0}}, {100, 111, {1, 0, 0}}, {100, 110, {0, 24, 18}}};
    for (const auto& [width, height, expected] : cases) {
        const AtlasPlace place = atlas.Allocate(width, height).value();
        EXPECT_EQ(std::tie(place.page, place.x, place.y), std::tie(expected.page, expected.x, expected.y)) << width;
    }
    // Page 0 is full to 128 there, and on page 1 111 + 18 is 129.
    EXPECT_FALSE(atlas.Allocate(100, 18));
}

} // namespace
