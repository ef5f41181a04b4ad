// What the three allocators know of each other. Nothing outside this folder includes it.
#pragma once

#include <cstdint>

// To AddressSanitizer the heap is one allocation. Marking what is not in use lets it see overruns and stale pointers.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

// The bytes between the two ends of the hunk.
struct HeapGap {
    uint8_t* begin;
    uint8_t* end;
};

constexpr int64_t RoundUp(int64_t size, int multiple)
{
    return (size + multiple - 1) / multiple * multiple;
}

void Hunk_Init(void* base, int size);
HeapGap Hunk_Gap();
void Hunk_Print_f();

void Z_ClearZone(void* zone, int size);

void Cache_Init();
// After an end of the hunk has grown: each moves the blocks that are now outside the gap, or evicts them.
void Cache_FreeLow();
void Cache_FreeHigh();
