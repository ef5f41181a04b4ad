// The small table of numbered files behind the packs and the network-event recorder. No game folder is searched.
#pragma once

#include <cstdio>

// Returns the file's length; both it and the handle are -1 when the file cannot be opened.
int Sys_FileOpenRead(const char* path, int& handle);
int Sys_FileOpenWrite(const char* path); // failure is fatal
void Sys_FileClose(int handle);
void Sys_FileSeek(int handle, int position);
int Sys_FileRead(int handle, void* destination, int count);
int Sys_FileWrite(int handle, const void* data, int count);

int Sys_FileLength(FILE* file);
bool Sys_FileExists(const char* path);
void Sys_MakeDir(const char* path);
