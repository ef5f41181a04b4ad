/*
 * Divides one caller-supplied range between the hunk, the zone and the cache, and wraps the C
 * allocator so that a null result ends the program instead of reaching the caller.
 */
#include "foundation/memory/heap.h"

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/memory.h"
#include "foundation/text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int DEFAULT_ZONE_KIB = 1024;

template <typename T>
T* OrOutOfMemory(T* memory)
{
    if (!memory)
        Sys_Error("Not enough memory free; check disk space");
    return memory;
}

} // namespace

void Memory_Init(void* base, int size)
{
    Hunk_Init(base, size);
    // Must come before the first Hunk_Alloc, which calls Cache_FreeLow.
    Cache_Init();

    const char* wanted = COM_ParmValue("-zone");
    // The option counts KiB: "-zone 512" gives 524288 bytes, and 0 is raised to 1024 bytes. The
    // 64-bit product lets Hunk_Alloc reject a huge value before it is narrowed to int.
    const int64_t zone_size = int64_t(1024) * (wanted ? std::max(COM_ParseInt(wanted), 1) : DEFAULT_ZONE_KIB);
    Z_ClearZone(Hunk_Alloc(zone_size, "zone"), int(zone_size));

    Cmd_AddCommand("hunk_print", Hunk_Print_f);
}

void* Memory_Alloc(size_t size)
{
    return OrOutOfMemory(std::malloc(size));
}

void* Memory_AllocZeroed(size_t count, size_t size)
{
    return OrOutOfMemory(std::calloc(count, size));
}

char* Memory_DuplicateString(const char* text)
{
    return OrOutOfMemory(strdup(text));
}
