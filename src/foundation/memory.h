// The engine's one heap and its three allocators: zone, hunk and cache.
// All memory comes zero-filled. Every failure is fatal, so no allocator returns null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

void Memory_Init(void* base, int size);

// The zone: small items of any lifetime.
void* Z_Malloc(int size);
void Z_Free(const void* data);
void Z_CheckHeap();
int Z_UsedBytes();

// The low hunk: a stack, released only by returning to a mark.
void* Hunk_Alloc(int64_t size, const char* name);
void* Hunk_AllocUnnamed(int64_t size);
int Hunk_LowMark();
void Hunk_FreeToLowMark(int mark);
int Hunk_FreeBytes(); // the gap between the two ends, in which the cache lives
void Hunk_Check();

template <typename T>
std::span<T> Hunk_AllocArray(int64_t count, const char* name)
{
    static_assert(std::is_trivially_destructible_v<T>);
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers is as good as any other
    return {static_cast<T*>(Hunk_Alloc(count * int64_t(sizeof(T)), name)), size_t(count)};
}

// The one temporary block at the high end, valid until the next call.
void* Hunk_TempAlloc(int64_t size);

// The cache: blocks that any hunk or cache allocation may move or evict. Owners check before each use.
struct CacheUser {
    void* data;
};
void* Cache_Alloc(CacheUser& user, int64_t size, const char* name);
void* Cache_Check(CacheUser& user);
void Cache_Free(CacheUser& user);
void Cache_Flush_f();
void Cache_Report();

// The C library's heap, for the few things that live outside the engine's. Release with std::free.
void* Memory_Alloc(size_t size);
void* Memory_AllocZeroed(size_t count, size_t size);
char* Memory_DuplicateString(const char* text);
