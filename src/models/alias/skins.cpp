/*
 * Reads the skins of an alias model, fills their background and uploads them as textures.
 * Mod_LoadAllSkins checks the dimensions, then reads each skin as a single picture or a group;
 * both ways pass through ReadPicture, which fills a copy, and Upload. The texture numbers land in
 * the header, while the first picture of each skin is returned for the cache.
 */
#include "models/alias/skins.h"

#include "foundation/text.h"
#include "models/textures.h"
#include "platform/palette.h"

#include <algorithm>

namespace {

constexpr size_t SKIN_NAME_SIZE = 32;

// What the background becomes where it borders on nothing.
uint8_t DefaultFillColour()
{
    constexpr uint32_t PREFERRED_WORD = 255;
    const auto found = std::ranges::find(palette_rgba, PREFERRED_WORD);
    // Falls back to index 0 when the palette lacks the word.
    return found == std::end(palette_rgba) ? 0 : uint8_t(found - palette_rgba);
}

SkinPixels ReadPicture(const Model& model, ByteReader& file, const AliasHeader& header)
{
    const std::span stored = Mod_ReadPicture(model, file, header.skinwidth, header.skinheight);
    SkinPixels pixels(stored.begin(), stored.end());
    Mod_FloodFillSkin(pixels, header.skinwidth);
    return pixels;
}

int Upload(const char* identifier, const AliasHeader& header, const SkinPixels& pixels)
{
    char name[SKIN_NAME_SIZE];
    COM_CopyString(name, identifier);
    return GL_CacheTexture(name, header.skinwidth, header.skinheight, pixels.data(), TF_MIPMAP);
}

SkinPixels LoadSingleSkin(const Model& model, ByteReader& file, AliasHeader& header, int skin)
{
    SkinPixels pixels = ReadPicture(model, file, header);
    // All the slots get the same texture, so a single skin can be drawn like an animated one.
    std::ranges::fill(header.gl_texturenum[skin], Upload(COM_FormatTemp("%s_%i", model.name, skin), header, pixels));
    return pixels;
}

SkinPixels LoadSkinGroup(const Model& model, ByteReader& file, AliasHeader& header, int skin)
{
    const int count = Mod_CheckCount(model, file, file.I32(), sizeof(float), "skin pictures");
    file.Skip(count * int64_t(sizeof(float))); // the intervals: all skins animate at one rate

    const std::span textures = header.gl_texturenum[skin];
    SkinPixels first;
    for (int picture = 0; picture < count; ++picture) {
        SkinPixels pixels = ReadPicture(model, file, header);
        // Slots are reused beyond the fourth picture: with six, pictures 4 and 5 replace 0 and 1.
        // The pixels returned are still those of picture 0.
        textures[picture % SKIN_PICTURES] =
            Upload(COM_FormatTemp("%s_%i_%i", model.name, skin, picture), header, pixels);
        if (picture == 0)
            first = std::move(pixels);
    }
    // Repeats a short cycle to fill the slots: two pictures A and B become A, B, A, B.
    for (int picture = count; picture < SKIN_PICTURES; ++picture)
        textures[picture] = textures[picture - count];
    return first;
}

} // namespace

std::vector<SkinPixels> Mod_LoadAllSkins(const Model& model, ByteReader& file, AliasHeader& header)
{
    // Keeps `skin` within the header's arrays. The check of the sides below ensures that a picture
    // has a first pixel for the flood fill to look at.
    if (header.numskins < 1 || header.numskins > MAX_SKINS)
        Sys_Error("Mod_LoadAllSkins: Invalid # of skins: %d\n", header.numskins);
    if (header.skinwidth < 1 || header.skinheight < 1)
        Mod_Damaged(model, "a skin of %i x %i", header.skinwidth, header.skinheight);

    std::vector<SkinPixels> skins;
    for (int skin = 0; skin < header.numskins; ++skin) {
        const bool is_group = file.I32() != 0;
        skins.push_back((is_group ? LoadSkinGroup : LoadSingleSkin)(model, file, header, skin));
    }
    return skins;
}

// Spreads breadth first from the top left pixel, through neighbours at the sides but not
// diagonally.
void Mod_FloodFillSkin(std::span<uint8_t> pixels, int width)
{
    constexpr uint8_t QUEUED = TRANSPARENT_INDEX;
    const uint8_t background = pixels.front();
    const uint8_t default_colour = DefaultFillColour();
    // Either match would make the fill endless: a pixel already handled would look like background
    // and be queued again.
    if (background == default_colour || background == QUEUED)
        return;

    std::vector<int> queue{0};
    // Goes by index because the queue grows, and may reallocate, during the loop.
    for (size_t next = 0; next < queue.size(); ++next) {
        const int at = queue[next];
        uint8_t colour = default_colour;
        const auto look_at = [&](int neighbour) {
            if (pixels[neighbour] == background) {
                // Marking on entry keeps a pixel from being queued twice.
                pixels[neighbour] = QUEUED;
                queue.push_back(neighbour);
            } else if (pixels[neighbour] != QUEUED) {
                // The last bordering colour wins, in the order left, right, above, below. Pixels
                // filled earlier count too, so colours spread inward.
                colour = pixels[neighbour];
            }
        };

        // The column tests stop a step from wrapping into another row: with width 4, pixel 4 has
        // no left neighbour, though pixel 3 exists.
        if (at % width > 0)
            look_at(at - 1);
        if (at % width < width - 1)
            look_at(at + 1);
        if (at >= width)
            look_at(at - width);
        if (at + width < std::ssize(pixels))
            look_at(at + width);
        pixels[at] = colour;
    }
}
