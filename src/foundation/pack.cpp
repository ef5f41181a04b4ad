/*
 * Loads the directory of a pack file into the zone and looks names up in it. COM_LoadPackFile
 * holds the file in an OpenedPack, which reads and checks the directory, then copies the entries
 * to the zone and hands the open handle to the Pack. From then on the handle and both zone blocks
 * belong to the Pack until COM_FreePack.
 */
#include "foundation/pack.h"

#include "foundation/byte_reader.h"
#include "foundation/console.h"
#include "foundation/crc.h"
#include "foundation/file_handles.h"
#include "foundation/memory.h"
#include "foundation/text.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int HEADER_SIZE = 12;
// A name of ENTRY_NAME_SIZE bytes, then position and length as 4 bytes each: 56 + 4 + 4.
constexpr int ENTRY_SIZE = 64;
constexpr int ENTRY_NAME_SIZE = 56;
constexpr int MAX_FILES_IN_PACK = 4096;

// Of the sample game's pack; a test tells the new values when that changes.
constexpr size_t STANDARD_FILE_COUNT = 97;
constexpr uint16_t STANDARD_DIRECTORY_CRC = 24800;

// A pack's file while it is being checked; closed unless the pack takes it over.
class OpenedPack {
public:
    explicit OpenedPack(const char* path) : path_(path), length_(Sys_FileOpenRead(path, handle_)) {}
    OpenedPack(const OpenedPack&) = delete;
    OpenedPack& operator=(const OpenedPack&) = delete;
    ~OpenedPack()
    {
        if (*this)
            Sys_FileClose(handle_);
    }

    explicit operator bool() const { return handle_ != -1; }
    // Leaves -1 behind, so that the destructor no longer closes the file.
    int Release() { return std::exchange(handle_, -1); }

    // Subtracts rather than adding offset and length, whose sum could overflow an int. In a file
    // of 100 bytes, offset 90 with length 20 fails because 20 > 10.
    bool Contains(int offset, int length) const { return offset >= 0 && length >= 0 && length <= length_ - offset; }

    std::vector<uint8_t> ReadDirectory() const
    {
        uint8_t header[HEADER_SIZE] = {};
        const int got = Sys_FileRead(handle_, header, HEADER_SIZE);
        ByteReader fields(header);
        if (got != HEADER_SIZE || fields.Text(4) != "PACK")
            Sys_Error("%s is not a packfile", path_);

        const int dirofs = fields.I32();
        const int dirlen = fields.I32();
        if (dirlen / ENTRY_SIZE > MAX_FILES_IN_PACK)
            Sys_Error("%s has %i files", path_, dirlen / ENTRY_SIZE);
        // A negative dirlen passes the count test above and is stopped here, before it can become
        // the size of the vector.
        if (!Contains(dirofs, dirlen))
            Sys_Error("%s is damaged: its directory lies outside the file", path_);

        std::vector<uint8_t> directory(dirlen);
        Sys_FileSeek(handle_, dirofs);
        if (Sys_FileRead(handle_, directory.data(), dirlen) != dirlen)
            Sys_Error("Couldn't read the directory of %s", path_);
        return directory;
    }

private:
    const char* path_;
    // Must stay declared before length_: members are initialized in this order, and opening the
    // file for length_ stores the handle here. The other way round, the -1 would overwrite it.
    int handle_ = -1;
    int length_;
};

} // namespace

Pack* COM_LoadPackFile(const char* path)
{
    OpenedPack file(path);
    if (!file)
        return nullptr;

    const std::vector<uint8_t> directory = file.ReadDirectory();
    // A last piece shorter than ENTRY_SIZE gives no member, though it still counts in the CRC
    // below.
    std::vector<PackFile> members(directory.size() / ENTRY_SIZE);
    ByteReader entries(directory);
    for (PackFile& member : members) {
        COM_CopyString(member.name, entries.Text(ENTRY_NAME_SIZE));
        member.filepos = entries.I32();
        member.filelen = entries.I32();
        if (!file.Contains(member.filepos, member.filelen))
            Sys_Error("%s is damaged: %s lies outside the file", path, member.name);
    }

    auto* pack = static_cast<Pack*>(Z_Malloc(sizeof(Pack)));
    COM_CopyString(pack->filename, path);
    // An empty pack still gets a zone block of its own, so COM_FreePack has a valid pointer to
    // free.
    pack->files = {static_cast<PackFile*>(Z_Malloc(int(members.size() * sizeof(PackFile)))), members.size()};
    std::copy(members.begin(), members.end(), pack->files.begin());
    // The count is compared first, so the CRC is computed only for a directory of the right number
    // of files.
    pack->standard = members.size() == STANDARD_FILE_COUNT && CRC_Block(directory) == STANDARD_DIRECTORY_CRC;
    pack->handle = file.Release();

    Con_Printf("Added packfile %s (%zu files)\n", path, members.size());
    return pack;
}

void COM_FreePack(Pack& pack)
{
    Sys_FileClose(pack.handle);
    // The file list goes before the Pack, because the pointer to it is stored there.
    Z_Free(pack.files.data());
    Z_Free(&pack);
}

// Compares exactly, with case, and returns the first match when a name occurs twice. The result
// points into the pack and ends with it.
const PackFile* COM_FindInPack(const Pack& pack, const char* name)
{
    for (const PackFile& member : pack.files) {
        if (std::strcmp(member.name, name) == 0)
            return &member;
    }
    return nullptr;
}
