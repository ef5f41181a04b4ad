/*
 * Keeps open files in a fixed table and hands out their indexes as plain integers. A slot counts
 * as taken while its os::File is non-null, so storing an opened file claims the number and
 * resetting it on close frees it. Reads, writes and seeks go straight to the C stream in the slot.
 */
#include "foundation/file_handles.h"

#include "foundation/system.h"
#include "os/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

constexpr int MAX_HANDLE = 9;

os::File sys_handles[MAX_HANDLE + 1]; // 0 is never given out

int Sys_FindHandle()
{
    for (int handle = 1; handle <= MAX_HANDLE; handle++) {
        if (!sys_handles[handle])
            return handle;
    }
    Sys_Error("out of handles");
}

} // namespace

int Sys_FileOpenRead(const char* path, int& handle)
{
    handle = Sys_FindHandle();
    // A failed open stores null, so the slot stays free and nothing has to be undone before
    // returning -1.
    sys_handles[handle] = os::OpenForReading(path);
    if (!sys_handles[handle])
        return handle = -1;
    return Sys_FileLength(sys_handles[handle].get());
}

int Sys_FileOpenWrite(const char* path)
{
    const int handle = Sys_FindHandle();
    sys_handles[handle] = os::OpenForWriting(path);
    if (!sys_handles[handle])
        Sys_Error("Error opening %s: %s", path, std::strerror(errno));
    return handle;
}

void Sys_FileClose(int handle)
{
    sys_handles[handle].reset();
}

void Sys_FileSeek(int handle, int position)
{
    std::fseek(sys_handles[handle].get(), position, SEEK_SET);
}

int Sys_FileRead(int handle, void* destination, int count)
{
    return count > 0 ? int(std::fread(destination, 1, count, sys_handles[handle].get())) : 0;
}

int Sys_FileWrite(int handle, const void* data, int count)
{
    return count > 0 ? int(std::fwrite(data, 1, count, sys_handles[handle].get())) : 0;
}

int Sys_FileLength(FILE* file)
{
    // The caller's position is saved and put back, so a stream can be measured in the middle of
    // reading.
    const long position = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    // A failed ftell gives -1, which becomes 0; lengths beyond int are cut to INT_MAX.
    return int(std::clamp<long>(length, 0, INT_MAX));
}

bool Sys_FileExists(const char* path)
{
    return os::OpenForReading(path) != nullptr;
}

void Sys_MakeDir(const char* path)
{
    os::MakeFolder(path);
}
