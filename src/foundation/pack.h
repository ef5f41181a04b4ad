// Pack archives: many files of the game data in one, kept open while they are on the search path.
#pragma once

#include "foundation/path.h"

#include <span>

struct PackFile {
    char name[MAX_GAMEPATH];
    int filepos;
    int filelen;
};

struct Pack {
    char filename[MAX_OSPATH];
    int handle;
    std::span<PackFile> files;
    bool standard; // its directory is that of the standard game's first pack
};

// A zone record; null when the file cannot be opened. A damaged pack is fatal.
Pack* COM_LoadPackFile(const char* path);
void COM_FreePack(Pack& pack);

const PackFile* COM_FindInPack(const Pack& pack, const char* name);
