// What the three model loaders share: the file being loaded, its memory, and how it is refused.
//
// Files come from many tools. Only what the engine could not use safely is refused; a float may hold anything.
#pragma once

#include "foundation/byte_reader.h"
#include "foundation/system.h"
#include "models/model.h"

// Each fills a blank record from the whole file.
void Mod_LoadBrushModel(Model& model, ByteReader file);
void Mod_LoadAliasModel(Model& model, ByteReader file);
void Mod_LoadSpriteModel(Model& model, ByteReader file);

// The file's base name, which tags its hunk and cache blocks.
extern char loadname[32];

// Makes a record blank, but for its name, and in need of loading.
void Mod_ResetRecord(Model& model);

// A Host_Error that names the model's file and says what is wrong with it.
[[noreturn]] void Mod_Damaged(const Model& model, const char* format, ...) PRINTF_FORMAT(2);

// Refuses the model when reading `what` ran past the end of the reader's bytes.
void Mod_CheckRead(const Model& model, const ByteReader& reader, const char* what);

// A count from the file: at least 1, and no more than the rest of the file has room for at `least_size` bytes each.
int Mod_CheckCount(const Model& model, const ByteReader& reader, int count, int64_t least_size, const char* what);

// The pixels of a picture, which may be empty.
std::span<const uint8_t> Mod_ReadPicture(const Model& model, ByteReader& reader, int width, int height);

template <typename T>
std::span<T> Mod_Alloc(int64_t count)
{
    return Hunk_AllocArray<T>(count, loadname);
}
