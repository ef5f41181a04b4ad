// A map's textures: their pixels, their uploads, and the cycles of the animated ones.

#include "models/textures.h"
#include "foundation/crc.h"
#include "foundation/text.h"
#include "models/brush/lumps.h"
#include "render/sky.h"

#include <algorithm>

namespace {

constexpr int MISSING_TEXTURE = -1;
constexpr int SIDE_UNIT = 16; // so that the smallest mip level still has whole pixels

constexpr int MAX_ANIMATION_FRAMES = 10;
constexpr int ANIMATION_STEP = 2; // tenths of a second

constexpr int64_t PixelsOfAllLevels(int64_t width, int64_t height)
{
    int64_t pixels = 0;
    for (int level = 0; level < MIP_LEVELS; ++level)
        pixels += (width >> level) * (height >> level);
    return pixels;
}

// Every level is a board of two by two squares.
constexpr auto MakeCheckerboard()
{
    std::array<uint8_t, PixelsOfAllLevels(SIDE_UNIT, SIDE_UNIT)> pixels{};
    size_t next = 0;
    for (int level = 0; level < MIP_LEVELS; ++level) {
        const int side = SIDE_UNIT >> level;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                pixels[next++] = (column < side / 2) != (row < side / 2) ? 0 : TRANSPARENT_INDEX;
    }
    return pixels;
}

constinit auto checkerboard = MakeCheckerboard();

// This texture of the standard game data has a bad first row, which shows as a seam on ammunition boxes.
void RepairKnownFlaw(Texture& texture)
{
    constexpr int SIDE = 32;
    constexpr uint16_t FLAWED_CRC = 0xFF71;
    if (std::string_view(texture.name) != "shot1sid" || texture.width != SIDE || texture.height != SIDE)
        return;
    const std::span picture = texture.pixels.first(SIDE * SIDE);
    if (CRC_Block(picture) == FLAWED_CRC)
        std::ranges::copy(picture.last(SIDE), picture.begin());
}

std::span<const uint8_t> ReadPixels(const Model& model, ByteReader& lump, Texture& texture)
{
    if (texture.width % SIDE_UNIT != 0 || texture.height % SIDE_UNIT != 0)
        Sys_Error("Texture %s is not 16 aligned", texture.name);
    if (texture.width < 0 || texture.height < 0)
        Mod_Damaged(model, "texture %s has a negative size", texture.name);

    // Some tools keep the name of a texture that they could not find.
    if (texture.width == 0 || texture.height == 0) {
        texture.width = texture.height = SIDE_UNIT;
        return checkerboard;
    }
    return lump.Bytes(PixelsOfAllLevels(texture.width, texture.height));
}

Texture& ReadTexture(const Model& model, ByteReader lump, int offset)
{
    Texture& texture = Mod_Alloc<Texture>(1).front();
    lump.Seek(offset);
    COM_CopyString(texture.name, lump.Text(TEXTURE_NAME_LENGTH));
    texture.width = lump.I32();
    texture.height = lump.I32();
    lump.Skip(MIP_LEVELS * sizeof(int32_t)); // the levels' offsets: they always lie one after the other
    const std::span pixels = ReadPixels(model, lump, texture);
    Mod_CheckRead(model, lump, "a texture");

    texture.pixels = Mod_Alloc<uint8_t>(std::ssize(pixels));
    std::ranges::copy(pixels, texture.pixels.begin());
    RepairKnownFlaw(texture);
    return texture;
}

void Upload(const Model& model, Texture& texture)
{
    const std::string_view name = texture.name;
    int flags = TF_MIPMAP;
    if (model.isworldmodel && name.starts_with("sky"))
        R_InitSky(texture);
    else if (model.isworldmodel)
        flags |= TF_WORLD;
    texture.gl_texturenum = GL_CacheTexture(texture.name, texture.width, texture.height, texture.pixels.data(), flags);
    texture.fullbright_texnum = -1;

    // The pixels are not needed again, so they become the mask.
    if (!name.starts_with('*') && GL_HasFullbrights(texture.pixels)) {
        GL_MakeFullbrightMask(texture.pixels);
        texture.fullbright_texnum = GL_CacheTexture(COM_FormatTemp("fullbright_mask_%s", texture.name), texture.width,
                                                    texture.height, texture.pixels.data(), flags | TF_ALPHA);
    }
}

// The frames "+0name" to "+9name", or the alternate ones "+aname" to "+jname".
struct Sequence {
    Texture* frames[MAX_ANIMATION_FRAMES] = {};
    int length = 0;

    // False when `label` is not one of the ten characters from `first_label` on.
    bool Take(Texture& texture, char label, char first_label)
    {
        const int frame = label - first_label;
        if (frame < 0 || frame >= MAX_ANIMATION_FRAMES)
            return false;
        frames[frame] = &texture;
        length = std::max(length, frame + 1);
        return true;
    }
};

bool IsAnimated(const Texture* texture)
{
    return texture && texture->name[0] == '+';
}

// What follows the '+' and the frame's label.
std::string_view AnimationName(const Texture& texture)
{
    return texture.name + 2;
}

void LinkSequence(const Sequence& sequence, const Sequence& other, const char* name)
{
    for (int frame = 0; frame < sequence.length; ++frame) {
        Texture* texture = sequence.frames[frame];
        if (!texture)
            Sys_Error("Mod_LoadTextures: Missing frame %i of %s", frame, name);
        texture->anim_total = sequence.length * ANIMATION_STEP;
        texture->anim_min = frame * ANIMATION_STEP;
        texture->anim_max = texture->anim_min + ANIMATION_STEP;
        texture->anim_next = sequence.frames[(frame + 1) % sequence.length];
        if (other.length > 0)
            texture->alternate_anims = other.frames[0];
    }
}

// Links the animation to which the first of the textures belongs.
void LinkAnimation(std::span<Texture*> textures)
{
    const Texture& first = *textures.front();
    Sequence normal, alternate;
    for (Texture* texture : textures) {
        if (!IsAnimated(texture) || AnimationName(*texture) != AnimationName(first))
            continue;
        const char label = texture->name[1];
        if (!normal.Take(*texture, label, '0') && !alternate.Take(*texture, label, 'a') &&
            !alternate.Take(*texture, label, 'A'))
            Sys_Error("Bad animating texture %s", first.name);
    }
    LinkSequence(normal, alternate, first.name);
    LinkSequence(alternate, normal, first.name);
}

} // namespace

constinit Texture r_notexture = [] {
    Texture texture{};
    texture.width = texture.height = SIDE_UNIT;
    texture.pixels = checkerboard;
    texture.fullbright_texnum = -1;
    return texture;
}();

void Mod_LoadTextures(Model& model, ByteReader lump)
{
    const int count = lump.I32();
    if (count == 0)
        return;

    model.textures = Mod_Alloc<Texture*>(Mod_CheckCount(model, lump, count, sizeof(int32_t), "textures"));
    for (Texture*& slot : model.textures) {
        const int offset = lump.I32();
        if (offset == MISSING_TEXTURE)
            continue;
        slot = &ReadTexture(model, lump, offset);
        if (!sys_dedicated)
            Upload(model, *slot);
    }

    for (size_t slot = 0; slot < model.textures.size(); ++slot)
        if (IsAnimated(model.textures[slot]) && !model.textures[slot]->anim_next)
            LinkAnimation(model.textures.subspan(slot));
}
