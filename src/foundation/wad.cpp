/*
 * Loads the graphics archive once and then serves lumps as views straight into it, with no
 * copying. W_LoadWadFile must run first: it sets the shared file span and directory reader, and
 * checks each directory entry against the file's bounds. The later lookups walk the directory from
 * its start and rely on that check when they cut out a lump.
 */
#include "foundation/wad.h"

#include "foundation/byte_reader.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"

namespace {

constexpr int LUMP_INFO_SIZE = 32;
constexpr int LUMP_NAME_SIZE = 16;

struct LumpInfo {
    int filepos;
    int size;
    std::string_view name;
};

std::span<uint8_t> wad_file;
ByteReader wad_directory;

LumpInfo ReadLumpInfo(ByteReader& directory)
{
    LumpInfo lump{};
    lump.filepos = directory.I32();
    directory.Skip(4); // the stored size: lumps are never compressed
    lump.size = directory.I32();
    directory.Skip(4); // type, compression, padding
    lump.name = directory.Text(LUMP_NAME_SIZE);
    return lump;
}

LumpInfo W_GetLumpinfo(const char* name)
{
    // A stored name has at most 16 characters, so a longer request is cut to match on its first
    // 16.
    const std::string_view wanted = std::string_view(name).substr(0, LUMP_NAME_SIZE);
    // Reading goes through a copy of the reader, which leaves wad_directory at its start for the
    // next search. The first match wins.
    for (ByteReader directory = wad_directory; directory.Remaining() > 0;) {
        if (const LumpInfo lump = ReadLumpInfo(directory); COM_EqualNoCase(lump.name, wanted))
            return lump;
    }
    Sys_Error("W_GetLumpinfo: %s not found", name);
}

} // namespace

void W_LoadWadFile(const char* name)
{
    uint8_t* data = COM_LoadHunkFile(name);
    if (!data)
        Sys_Error("W_LoadWadFile: couldn't load %s\n\n"
                  "Game data files are required to run; usually this means you need Kerfu shareware or registered "
                  "version.\n\nIs glholvarin.exe in the proper folder?",
                  name);
    wad_file = {data, size_t(com_filesize)};

    ByteReader file(wad_file);
    if (file.Text(4) != "WAD2")
        Sys_Error("Wad file %s doesn't have WAD2 id\n", name);
    // Held in 64 bits so that the product with LUMP_INFO_SIZE can't overflow. The count precedes
    // the directory's offset in the file, so it has to be read first.
    const int64_t numlumps = file.I32();
    wad_directory = file.Slice(file.I32(), numlumps * LUMP_INFO_SIZE);
    if (file.Failed() || wad_directory.Failed())
        Sys_Error("Wad file %s is damaged: its directory lies outside the file", name);

    // One bad entry stops the load, even if its lump would never be asked for, since W_GetLumpData
    // does no range check of its own.
    for (ByteReader directory = wad_directory; directory.Remaining() > 0;) {
        if (const LumpInfo lump = ReadLumpInfo(directory); !file.Contains(lump.filepos, lump.size))
            Sys_Error("Wad file %s is damaged: %.*s lies outside the file", name, int(lump.name.size()),
                      lump.name.data());
    }
}

std::span<uint8_t> W_GetLumpData(const char* name)
{
    const LumpInfo lump = W_GetLumpinfo(name);
    return wad_file.subspan(lump.filepos, lump.size);
}

PicData W_GetPicture(const char* name)
{
    const auto picture = W_ReadPicture(W_GetLumpData(name));
    if (!picture)
        Sys_Error("W_GetPicture: %s is damaged", name);
    return *picture;
}

std::optional<PicData> W_ReadPicture(std::span<const uint8_t> bytes)
{
    ByteReader reader(bytes);
    // Braces guarantee that the width is read before the height; parentheses of a function call
    // would not.
    const PicHeader header{reader.I32(), reader.I32()};
    const auto pixels = reader.Bytes(int64_t(header.width) * header.height);
    // The signs need their own test: -2 by -3 gives a plausible count of 6 pixels. Bytes beyond
    // the last pixel are tolerated.
    if (reader.Failed() || header.width <= 0 || header.height <= 0)
        return std::nullopt;
    return PicData{header, pixels};
}
