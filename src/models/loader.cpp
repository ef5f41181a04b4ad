/*
 * Holds the checks that the model loaders run on file data, which end in Host_Error through
 * Mod_Damaged, and the reset that readies a record.
 */
#include "models/loader.h"

#include "foundation/text.h"
#include "host/errors.h"

char loadname[32];

void Mod_ResetRecord(Model& model)
{
    // Freed before the record is overwritten, since the only handle shown to the block is in it.
    if (model.type == MOD_ALIAS && model.cache.data)
        Cache_Free(model.cache);

    Model blank{};
    COM_CopyString(blank.name, model.name);
    blank.needload = true;
    model = blank;
}

void Mod_Damaged(const Model& model, const char* format, ...)
{
    char fault[128];
    FORMAT_ARGUMENTS(fault, format);
    Host_Error("Mod_LoadModel: %s is damaged: %s", model.name, fault);
}

void Mod_CheckRead(const Model& model, const ByteReader& reader, const char* what)
{
    if (reader.Failed())
        Mod_Damaged(model, "%s is cut short", what);
}

int Mod_CheckCount(const Model& model, const ByteReader& reader, int count, int64_t least_size, const char* what)
{
    // Dividing avoids a product that could overflow: 100 bytes left at 12 each allow 8.
    if (count < 1 || count > reader.Remaining() / least_size)
        Mod_Damaged(model, "it cannot hold %i %s", count, what);
    return count;
}

std::span<const uint8_t> Mod_ReadPicture(const Model& model, ByteReader& reader, int width, int height)
{
    if (width < 0 || height < 0)
        Mod_Damaged(model, "a picture of %i x %i", width, height);
    // Widened first, so that 65536 x 65536 does not overflow an int.
    const std::span pixels = reader.Bytes(int64_t(width) * height);
    Mod_CheckRead(model, reader, "a picture");
    return pixels;
}
