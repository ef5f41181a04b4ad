// File names. Folders are separated by '/'.
#pragma once

#include <span>

constexpr int MAX_GAMEPATH = 64; // a name inside the game data, with its NUL
constexpr int MAX_OSPATH = 512;  // a whole path on this machine

const char* COM_SkipPath(const char* path);

// These three go by the last '.' of the whole path, even one in a folder's name.
void COM_StripExtension(const char* path, std::span<char> out); // `out` may hold `path`
const char* COM_FileExtension(const char* path);                // at most 7 characters, valid until the next call
void COM_FileBase(const char* path, std::span<char> out);       // "?model?" when there is no name before a '.'

// `extension` includes its '.'.
void COM_DefaultExtension(std::span<char> path, const char* extension);
void COM_ForceExtension(std::span<char> path, const char* extension);
