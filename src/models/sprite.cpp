/*
 * Reads a sprite file into a SpriteHeader with its groups and frames, and turns each picture into
 * a GL texture on the way, so that a loaded frame keeps its edges and a texture number but no
 * pixels. The helpers share one ByteReader by reference, each going on where the last one stopped,
 * so the reads must stay in file order. Counts from the file go through Mod_CheckCount before
 * arrays are allocated from them.
 */
#include "models/sprite.h"

#include "foundation/text.h"
#include "models/loader.h"
#include "models/textures.h"

namespace {

constexpr int SPRITE_VERSION = 1;
// Left, up, width and height, four bytes each.
constexpr int PICTURE_HEADER_SIZE = 16;
constexpr int PICTURES_PER_GROUP = 100; // only in numbering the pictures' textures

SpriteFrame Mod_LoadSpriteFrame(const Model& model, ByteReader& file, int64_t number)
{
    SpriteFrame frame{};
    frame.left = float(file.I32());
    frame.up = float(file.I32());
    frame.width = file.I32();
    frame.height = file.I32();
    // Up is positive, so the lower edge is found by subtracting: left -16, up 16 and a 32 x 32
    // picture give right 16 and down -16.
    frame.right = frame.left + float(frame.width);
    frame.down = frame.up - float(frame.height);

    const std::span pixels = Mod_ReadPicture(model, file, frame.width, frame.height);
    char identifier[MODEL_NAME_SIZE];
    COM_FormatString(identifier, "%s_%lli", model.name, static_cast<long long>(number));
    frame.gl_texturenum = GL_CacheTexture(identifier, frame.width, frame.height, pixels.data(), TF_MIPMAP | TF_ALPHA);
    return frame;
}

SpriteGroup LoadSinglePicture(const Model& model, ByteReader& file, int number)
{
    const SpriteGroup single{.frames = Mod_Alloc<SpriteFrame>(1), .intervals = {}};
    single.frames.front() = Mod_LoadSpriteFrame(model, file, number);
    return single;
}

SpriteGroup Mod_LoadSpriteGroup(const Model& model, ByteReader& file, int number)
{
    const int count = Mod_CheckCount(model, file, file.I32(), PICTURE_HEADER_SIZE, "pictures");
    const SpriteGroup group{.frames = Mod_Alloc<SpriteFrame>(count), .intervals = Mod_Alloc<float>(count)};
    // All the intervals stand in front of the first picture, so they need a loop of their own.
    for (float& interval : group.intervals) {
        interval = file.Float();
        if (interval <= 0)
            Sys_Error("Mod_LoadSpriteGroup: interval %f <= 0 in %s", interval, model.name);
    }
    // Picture 3 of group 2 is numbered 203. The product is widened first, since a large frame
    // number times 100 can overflow an int.
    for (int picture = 0; picture < count; ++picture)
        group.frames[picture] = Mod_LoadSpriteFrame(model, file, int64_t(number) * PICTURES_PER_GROUP + picture);
    return group;
}

} // namespace

void Mod_LoadSpriteModel(Model& model, ByteReader file)
{
    SpriteHeader& header = Mod_Alloc<SpriteHeader>(1).front();
    file.Skip(sizeof(int32_t)); // the magic
    const int version = file.I32();
    header.type = file.I32();
    file.Skip(sizeof(float)); // the bounding radius
    header.maxwidth = file.I32();
    header.maxheight = file.I32();
    model.numframes = file.I32();
    header.beamlength = file.Float();
    model.synctype = file.I32();
    Mod_CheckRead(model, file, "the header");

    if (version != SPRITE_VERSION)
        Sys_Error("%s has wrong version number (%i should be %i)", model.name, version, SPRITE_VERSION);
    if (model.numframes < 1)
        Sys_Error("Mod_LoadSpriteModel: invalid # of frames %d in %s", model.numframes, model.name);

    header.frames = Mod_Alloc<SpriteGroup>(Mod_CheckCount(model, file, model.numframes, PICTURE_HEADER_SIZE, "frames"));
    for (int number = 0; number < model.numframes; ++number) {
        // Zero announces a single picture, any other value a group.
        const bool is_group = file.I32() != 0;
        header.frames[number] = (is_group ? Mod_LoadSpriteGroup : LoadSinglePicture)(model, file, number);
    }

    // Integer halves: a width of 33 gives 16. The width serves for both x and y.
    const int half_width = header.maxwidth / 2;
    const int half_height = header.maxheight / 2;
    model.maxs = {float(half_width), float(half_width), float(half_height)};
    model.mins = -model.maxs;
    model.type = MOD_SPRITE;
    model.cache.data = &header;
}
