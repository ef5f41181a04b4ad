/*
 * Builds a small sprite file in memory, loads it and checks the fields, then damages single values
 * and checks the error text. Both tests start from TinySprite, and the second patches it by byte
 * offset, so a change to its layout moves those offsets.
 */
#include "loading.h"

#include "models/textures.h"

namespace {

using gamedata::Bytes;

// A single picture, then a group of two; all are 4 x 2.
Bytes TinySprite()
{
    gamedata::ByteWriter file;
    const auto picture = [&](uint8_t colour) { file.Long(-1).Long(5).Long(4).Long(2).Append(Bytes(8, colour)); };
    file.Text("VKSP").Long(1).Long(SPR_ORIENTED).Float(0).Long(33).Long(17).Long(2).Float(0).Long(SYNC_RANDOM);
    file.Long(0);
    picture(1);
    file.Long(1).Long(2).Float(0.25).Float(0.5);
    picture(2);
    picture(3);
    return file.bytes;
}

using SpriteLoader = ModelLoading;

TEST_F(SpriteLoader, ReadsPicturesAndGroups)
{
    const Model& model = Load("t.spr", TinySprite());
    EXPECT_EQ(model.type, MOD_SPRITE);
    EXPECT_EQ(model.numframes, 2);
    EXPECT_EQ(model.synctype, SYNC_RANDOM);
    // Half of 33 x 17 in whole numbers, 16 and 8, with the sign turned.
    EXPECT_EQ(model.mins, (Vector3{-16, -16, -8}));

    const SpriteHeader& sprite = Mod_Sprite(model);
    EXPECT_EQ(sprite.type, SPR_ORIENTED);
    const SpriteFrame& single = sprite.frames[0].frames[0];
    // Right is -1 + 4 and down is 5 - 2.
    EXPECT_THAT((std::array{single.left, single.right, single.up, single.down}), testing::ElementsAre(-1, 3, 5, 3));
    EXPECT_EQ(sprite.frames[1].intervals[1], 0.5);
    // A cached name gives back its old number, so equality shows which name the loader used.
    EXPECT_EQ(sprite.frames[1].frames[1].gl_texturenum, GL_CacheTexture("t.spr_101", 4, 2, Bytes(8, 3).data(), 0));
}

TEST_F(SpriteLoader, RefusesBadHeadersAndDamage)
{
    // The header takes 36 bytes. Offset 48 is the first picture's width, 68 the group's count, 76
    // its second interval and 112 the last picture's width.
    const auto error_with = [](int offset, int value) {
        Bytes file = TinySprite();
        gamedata::PatchLong(file, offset, value);
        return ErrorOf("t.spr", file);
    };
    EXPECT_EQ(error_with(4, 2), "t.spr has wrong version number (2 should be 1)");
    EXPECT_EQ(error_with(24, 0), "Mod_LoadSpriteModel: invalid # of frames 0 in t.spr");
    EXPECT_EQ(error_with(76, 0), "Mod_LoadSpriteGroup: interval 0.000000 <= 0 in t.spr");
    EXPECT_THAT(error_with(24, 1 << 30), IsDamaged("t.spr", "frames"));
    EXPECT_THAT(error_with(48, 1 << 30), IsDamaged("t.spr", "a picture is cut short"));
    EXPECT_THAT(error_with(68, -1), IsDamaged("t.spr", "-1 pictures"));
    EXPECT_EQ(error_with(112, 0), "") << "a picture may be empty";
    SurviveDamage("t.spr", TinySprite());
}

} // namespace
