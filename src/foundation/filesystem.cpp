/*
 * Finds game files by walking a linked list of folders and packs from the front, where the newest
 * entry stands, and taking the first match. Startup builds the list from the base game outward,
 * and the end of the base part is remembered so that later additions can be dropped. The opening
 * functions turn a match into either a numbered handle or a FileReader, and the loading functions
 * read through the handle into memory from a chosen allocator. COM_Init has to run before anything
 * is looked up.
 */
#include "foundation/filesystem.h"

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/file_handles.h"
#include "foundation/memory.h"
#include "foundation/pack.h"
#include "foundation/text.h"

#include <cstring>
#include <optional>

char com_basedir[MAX_OSPATH];
char com_gamedir[MAX_OSPATH];
bool com_modified;
int com_filesize;
Cvar cmdline{.name = "cmdline", .string = "0", .server = 1};
void (*com_loadhook)();

namespace {

// A folder or a pack. All entries are in the zone.
struct SearchPath {
    // Empty for a pack, whose path is kept in the Pack itself.
    char filename[MAX_OSPATH];
    Pack* pack;
    SearchPath* next;
};

struct FoundFile {
    char path[MAX_OSPATH];            // of the loose file, or of the pack
    const Pack* pack = nullptr;       // null for a loose file
    const PackFile* member = nullptr; // likewise
};

SearchPath* com_searchpaths;
// The front of the list as it stood after the base game and the expansions;
// COM_ReturnToBaseSearchPaths unwinds to this entry.
SearchPath* com_base_searchpaths;
char com_cachedir[MAX_OSPATH]; // mirrors loose files; empty when there is none
// Makes the search for progs.dat skip the front entry.
bool com_proghack;

// Puts the entry at the front, so whatever is added later overrides what is already there.
void PushSearchPath(const char* folder, Pack* pack)
{
    auto* entry = static_cast<SearchPath*>(Z_Malloc(sizeof(SearchPath)));
    COM_CopyString(entry->filename, folder);
    entry->pack = pack;
    entry->next = com_searchpaths;
    com_searchpaths = entry;
}

bool PushPack(const char* path)
{
    Pack* pack = COM_LoadPackFile(path);
    if (pack) {
        // One non-standard pack is enough to set the flag, and a standard pack never clears it.
        com_modified |= !pack->standard;
        PushSearchPath("", pack);
    }
    return pack != nullptr;
}

void AddFolderOfBase(const char* name)
{
    COM_AddGameDirectory(COM_FormatTemp("%s/%s", com_basedir, name));
}

// "-path": the arguments that follow it replace the whole search path.
void UseExplicitPath(int first)
{
    com_modified = true;
    com_searchpaths = nullptr;
    // The list ends at the next argument that begins with '+' or '-'. Each entry goes to the
    // front, so with "-path a b.pak" the pack is searched before the folder.
    for (int i = first; i < com_argc && com_argv[i] && com_argv[i][0] != '+' && com_argv[i][0] != '-'; i++) {
        if (std::strcmp(COM_FileExtension(com_argv[i]), "pak") != 0)
            PushSearchPath(com_argv[i], nullptr);
        else if (!PushPack(com_argv[i]))
            Sys_Error("Couldn't load packfile: %s", com_argv[i]);
    }
}

void COM_InitFilesystem(const char* default_basedir, const char* default_cachedir)
{
    const char* wanted = COM_ParmValue("-basedir");
    std::string_view basedir = wanted ? wanted : default_basedir;
    // One trailing separator is dropped because folder names are appended with a '/' of their own.
    if (basedir.ends_with('/') || basedir.ends_with('\\'))
        basedir.remove_suffix(1);
    COM_CopyString(com_basedir, basedir);

    if (const char* cachedir = COM_ParmValue("-cachedir"))
        COM_CopyString(com_cachedir, cachedir[0] == '-' ? "" : cachedir);
    else if (default_cachedir)
        COM_CopyString(com_cachedir, default_cachedir);

    // The base game goes in first, so that the expansions, and then the "-game" folder, override
    // its files.
    AddFolderOfBase(BASE_GAME);
    if (COM_CheckParm("-plenk"))
        AddFolderOfBase("plenk");
    if (COM_CheckParm("-tarvenor"))
        AddFolderOfBase("tarvenor");
    // Taken after the expansions but before "-game", so a return to the base keeps the former and
    // drops the latter.
    com_base_searchpaths = com_searchpaths;

    if (const char* game = COM_ParmValue("-game")) {
        com_modified = true;
        AddFolderOfBase(game);
    }
    // Handled last because it throws away the list built so far. The current game folder stays the
    // one set above.
    if (const int index = COM_CheckParm("-path"))
        UseExplicitPath(index + 1);
    com_proghack = COM_CheckParm("-proghack");
}

// A copy that fails leaves no file behind.
bool COM_CopyFile(const char* from, const char* to)
{
    const os::File source = os::OpenForReading(from);
    // The folders must exist before the target can be opened inside them.
    COM_CreatePath(to);
    os::FileReplacement target(to);
    if (!source || !target)
        return false;

    char chunk[4096];
    while (const size_t length = std::fread(chunk, 1, sizeof chunk, source.get()))
        std::fwrite(chunk, 1, length, target.get());
    // The loop above stops on a read error just as it does at the end of the file; ferror tells
    // the two apart, so a partial copy is not committed.
    return !std::ferror(source.get()) && target.Commit();
}

void UseCachedCopy(std::span<char> path)
{
    // A drive prefix cannot stand in the middle of a path: with the cache in "/cache",
    // "c:/vk1/a.wav" becomes "/cache/vk1/a.wav".
    const char* without_drive = path[0] && path[1] == ':' ? &path[2] : &path[0];
    char cached[MAX_OSPATH];
    COM_FormatString(cached, "%s%s", com_cachedir, without_drive);
    // An existing copy is used without comparing it to the original. When copying fails, the path
    // is left alone and the original is read.
    if (Sys_FileExists(cached) || COM_CopyFile(path.data(), cached))
        COM_CopyString(path, cached);
}

std::optional<FoundFile> FindIn(const SearchPath& entry, const char* name)
{
    FoundFile found{};
    if (entry.pack) {
        found.pack = entry.pack;
        found.member = COM_FindInPack(*entry.pack, name);
        if (!found.member)
            return std::nullopt;
        COM_CopyString(found.path, entry.pack->filename);
        Sys_Printf("PackFile: %s : %s\n", found.path, name);
        return found;
    }

    COM_FormatString(found.path, "%s/%s", entry.filename, name);
    if (!Sys_FileExists(found.path))
        return std::nullopt;
    if (*com_cachedir)
        UseCachedCopy(found.path);
    Sys_Printf("FindFile: %s\n", found.path);
    return found;
}

std::optional<FoundFile> COM_FindFile(const char* name)
{
    const SearchPath* entry = com_searchpaths;
    // Only the front entry is passed over, and only for this one name.
    if (entry && com_proghack && std::strcmp(name, "progs.dat") == 0)
        entry = entry->next;

    for (; entry; entry = entry->next) {
        if (auto found = FindIn(*entry, name))
            return found;
    }
    Sys_Printf("FindFile: can't find %s\n", name);
    return std::nullopt;
}

// `allocate` gives the room for a size; the byte behind the file becomes a NUL.
template <typename Allocator>
uint8_t* COM_LoadFile(const char* name, Allocator allocate)
{
    int handle = -1;
    const int length = COM_OpenFile(name, handle);
    if (length < 0)
        return nullptr;

    // The sum is made in 64 bits, since a length of INT_MAX plus the NUL would overflow an int.
    auto* data = static_cast<uint8_t*>(allocate(int64_t(length) + 1));
    data[length] = '\0';

    if (com_loadhook)
        com_loadhook();
    const int got = Sys_FileRead(handle, data, length);
    COM_CloseFile(handle);

    // A short read is fatal, so callers see either the whole file or null for a missing one.
    if (got != length)
        Sys_Error("COM_LoadFile: couldn't read all of %s", name);
    return data;
}

void COM_Path_f()
{
    Con_Printf("Current search path:\n");
    for (const SearchPath* entry = com_searchpaths; entry; entry = entry->next) {
        if (entry->pack)
            Con_Printf("%s (%zu files)\n", entry->pack->filename, entry->pack->files.size());
        else
            Con_Printf("%s\n", entry->filename);
    }
}

} // namespace

void COM_Init(const char* basedir, const char* cachedir)
{
    Cvar_RegisterVariable(cmdline);
    Cmd_AddCommand("path", COM_Path_f);
    COM_InitFilesystem(basedir, cachedir);
    Cvar_Set(cmdline, com_cmdline);
}

void COM_AddGameDirectory(const char* folder)
{
    COM_CopyString(com_gamedir, folder);
    PushSearchPath(com_gamedir, nullptr);
    // Stops at the first number that does not load: with pak0, pak1 and pak3 present, pak3 is
    // ignored. Higher numbers end up in front, and all packs come before the loose files of their
    // folder.
    for (int number = 0; PushPack(COM_FormatTemp("%s/pak%i.pak", com_gamedir, number));)
        number++;
}

void COM_ReturnToBaseSearchPaths()
{
    // After "-path" the base is not behind the other entries, and the list simply ends.
    while (com_searchpaths && com_searchpaths != com_base_searchpaths) {
        const SearchPath* entry = com_searchpaths;
        // The successor has to be read before the entry is freed.
        com_searchpaths = entry->next;
        if (entry->pack)
            COM_FreePack(*entry->pack);
        Z_Free(entry);
    }
    com_searchpaths = com_base_searchpaths;
}

int COM_OpenFile(const char* name, int& handle)
{
    const auto found = COM_FindFile(name);
    if (!found)
        return com_filesize = handle = -1;
    if (!found->pack)
        return com_filesize = Sys_FileOpenRead(found->path, handle);

    // A pack's members share its one handle and therefore one file position. Opening another
    // member of the same pack moves that position, so a member should be read before the next is
    // opened.
    handle = found->pack->handle;
    Sys_FileSeek(handle, found->member->filepos);
    return com_filesize = found->member->filelen;
}

int COM_FOpenFile(const char* name, FileReader& stream)
{
    stream.Close();
    const auto found = COM_FindFile(name);
    // Opens the loose file or the whole pack afresh, so each FileReader has a position of its own,
    // unlike the handles from COM_OpenFile.
    os::File file = found ? os::OpenForReading(found->path) : nullptr;
    if (!file)
        return com_filesize = -1;

    // The length is needed before the file is moved into the reader.
    com_filesize = found->member ? found->member->filelen : Sys_FileLength(file.get());
    stream = FileReader(std::move(file), found->member ? found->member->filepos : 0, com_filesize);
    return com_filesize;
}

void COM_CloseFile(int handle)
{
    // A handle that belongs to a pack on the search path stays open for later lookups; other
    // handles are really closed. Callers need not know which kind they hold.
    for (const SearchPath* entry = com_searchpaths; entry; entry = entry->next) {
        if (entry->pack && entry->pack->handle == handle)
            return;
    }
    Sys_FileClose(handle);
}

uint8_t* COM_LoadHunkFile(const char* name)
{
    char base[32];
    COM_FileBase(name, base);
    return COM_LoadFile(name, [&](int64_t size) { return Hunk_Alloc(size, base); });
}

uint8_t* COM_LoadTempFile(const char* name)
{
    return COM_LoadFile(name, Hunk_TempAlloc);
}

uint8_t* COM_LoadStackFile(const char* name, std::span<uint8_t> buffer)
{
    // The size includes the trailing NUL, so a buffer of 1024 bytes takes files of up to 1023.
    return COM_LoadFile(
        name, [&](int64_t size) { return size <= std::ssize(buffer) ? buffer.data() : Hunk_TempAlloc(size); });
}

bool COM_WriteFile(const char* name, std::span<const uint8_t> data)
{
    char path[MAX_OSPATH];
    COM_FormatString(path, "%s/%s", com_gamedir, name);
    // Makes the game folder itself; folders inside the name are not created here.
    Sys_MakeDir(com_gamedir);

    os::FileReplacement file(path);
    if (!file)
        return false;
    Sys_Printf("COM_WriteFile: %s\n", path);
    std::fwrite(data.data(), 1, data.size(), file.get());
    return file.Commit();
}

void COM_CreatePath(const char* path)
{
    const std::string_view whole = path;
    // The search starts at index 1 so that a leading '/' does not yield an empty name:
    // "/a/b/c.txt" makes "/a" and then "/a/b".
    for (size_t slash = whole.find('/', 1); slash != whole.npos; slash = whole.find('/', slash + 1)) {
        char folder[MAX_OSPATH];
        COM_CopyString(folder, whole.substr(0, slash));
        Sys_MakeDir(folder);
    }
}

void COM_SetHostMapname(const char* name)
{
    Cvar_Set("host_mapname", name);
}
