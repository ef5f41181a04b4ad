// Game data: a search path of game folders and pack archives, newest first.
#pragma once

#include "foundation/cvar.h"
#include "foundation/file_reader.h"
#include "foundation/path.h"

#include <cstdint>
#include <span>

constexpr const char* BASE_GAME = "vk1";

extern char com_basedir[MAX_OSPATH]; // holds the game folders: the program's own folder, or "-basedir"
extern char com_gamedir[MAX_OSPATH]; // the current game folder, where files are written
extern bool com_modified;            // the data is not the standard game's
extern int com_filesize;             // of the file found last, or -1
extern Cvar cmdline;

extern void (*com_loadhook)(); // called before a whole file is read

void COM_Init(const char* basedir, const char* cachedir);

// Makes the folder the current game folder, and puts it and its packs at the front of the search path.
void COM_AddGameDirectory(const char* folder);
// Drops everything in front of the base game and the expansion packs, and closes its packs.
void COM_ReturnToBaseSearchPaths();

// Each returns the file's length, or -1.
int COM_OpenFile(const char* name, int& handle);
int COM_FOpenFile(const char* name, FileReader& stream);
void COM_CloseFile(int handle);

// A whole file, followed by a NUL; null when it is missing. Its length is in `com_filesize`.
uint8_t* COM_LoadHunkFile(const char* name);
uint8_t* COM_LoadTempFile(const char* name);                             // valid until the next temporary load
uint8_t* COM_LoadStackFile(const char* name, std::span<uint8_t> buffer); // temporary when it does not fit

// Into the current game folder; false when not all of it was written.
bool COM_WriteFile(const char* name, std::span<const uint8_t> data);

// Creates every folder of the path; what follows the last '/' is taken as a file's name.
void COM_CreatePath(const char* path);

void COM_SetHostMapname(const char* name);
