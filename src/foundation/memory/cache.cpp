// The cache: evictable blocks in the gap between the two ends of the hunk.

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/memory.h"
#include "foundation/memory/heap.h"
#include "foundation/text.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <new>

namespace {

// The header lies directly in front of the data that the owner sees. Every block in use is in two
// rings at once, one by address for finding room and one by use for choosing what to evict.
struct CacheBlock {
    int size; // with the header
    CacheUser* user;
    char name[16];
    CacheBlock *prev, *next;         // by ascending address
    CacheBlock *lru_prev, *lru_next; // from the most recently used on

    uint8_t* Begin() { return reinterpret_cast<uint8_t*>(this); }
    uint8_t* End() { return Begin() + size; }
};

// A sentinel, not a real block. Its next is the lowest block and its prev the highest; its
// lru_next is the most recently used and its lru_prev the least.
CacheBlock cache_head; // of both rings

bool CacheIsEmpty()
{
    return cache_head.next == &cache_head;
}

CacheBlock& BlockOf(const CacheUser& user)
{
    // The owner's pointer is just behind the header, so the header is one CacheBlock back.
    return static_cast<CacheBlock*>(user.data)[-1];
}

void Cache_UnlinkLRU(CacheBlock& block)
{
    // Null links mark a block that is outside the ring; unlinking sets them again, so a second
    // unlink is caught.
    if (!block.lru_next || !block.lru_prev)
        Sys_Error("Cache_UnlinkLRU: NULL link");
    block.lru_next->lru_prev = block.lru_prev;
    block.lru_prev->lru_next = block.lru_next;
    block.lru_prev = block.lru_next = nullptr;
}

void Cache_MakeLRU(CacheBlock& block)
{
    if (block.lru_next || block.lru_prev)
        Sys_Error("Cache_MakeLRU: active link");
    block.lru_prev = &cache_head;
    block.lru_next = cache_head.lru_next;
    block.lru_prev->lru_next = block.lru_next->lru_prev = &block;
}

// Writes a header at the address and links it into both rings, before the given block by address
// and at the front by use. The caller still has to fill in the user and the name.
CacheBlock* PlaceBlock(uint8_t* address, int64_t size, CacheBlock& before)
{
    ASAN_UNPOISON_MEMORY_REGION(address, size);
    auto* block = new (address) CacheBlock{int(size), nullptr, {}, before.prev, &before, nullptr, nullptr};
    block->prev->next = before.prev = block;
    Cache_MakeLRU(*block);
    return block;
}

// First fit from the low end. With `nobottom` the room below the lowest block is not used.
CacheBlock* Cache_TryAlloc(int64_t size, bool nobottom)
{
    const HeapGap gap = Hunk_Gap();
    // With no blocks left, eviction cannot help, so this ends the retry loop in Cache_Alloc. A
    // move passes `nobottom` and gets null instead.
    if (!nobottom && CacheIsEmpty() && size > gap.end - gap.begin)
        Sys_Error("Cache_TryAlloc: %" PRIi64 " is greater then free hunk", size);

    uint8_t* start = gap.begin;
    for (CacheBlock* block = cache_head.next; block != &cache_head; block = block->next) {
        const bool allowed = !nobottom || block != cache_head.next;
        // While the high end grows, blocks may still reach past the gap's new end; the minimum
        // keeps that room from being handed out.
        if (allowed && std::min(block->Begin(), gap.end) - start >= size)
            return PlaceBlock(start, size, *block);
        // A block may still lie below the gap's new beginning. With start at 1000 and a block that
        // ends at 900, start must not fall back.
        start = std::max(start, block->End());
    }
    return gap.end - start >= size ? PlaceBlock(start, size, cache_head) : nullptr;
}

// Evicts the block when there is no other place for it.
void Cache_Move(CacheBlock& block)
{
    CacheUser& user = *block.user;
    // The old block is still linked during the search, so the new place cannot overlap it and
    // memcpy is allowed. Skipping the bottom keeps the block out of the space that the low hunk
    // grows into.
    CacheBlock* moved = Cache_TryAlloc(block.size, true);
    if (moved) {
        // The padding behind the owner's bytes is poisoned, but the copy reads the whole block.
        ASAN_UNPOISON_MEMORY_REGION(&block, block.size);
        std::memcpy(moved + 1, &block + 1, block.size - sizeof block);
        std::memcpy(moved->name, block.name, sizeof block.name);
        moved->user = &user;
    }
    // Freeing clears the owner's pointer, so the new address is stored afterwards. Without a new
    // place the pointer stays null, which tells the owner to load the data again.
    Cache_Free(user);
    if (moved)
        user.data = moved + 1;
}

} // namespace

void Cache_Init()
{
    cache_head.next = cache_head.prev = cache_head.lru_next = cache_head.lru_prev = &cache_head;
    Cmd_AddCommand("flush", Cache_Flush_f);
}

void Cache_FreeLow()
{
    // Compares with the current gap, so the hunk's bounds must already have moved. Each pass moves
    // or evicts the lowest block, until none begins below the gap.
    while (!CacheIsEmpty() && cache_head.next->Begin() < Hunk_Gap().begin)
        Cache_Move(*cache_head.next);
}

void Cache_FreeHigh()
{
    // The mirror image, working down from the highest block.
    while (!CacheIsEmpty() && cache_head.prev->End() > Hunk_Gap().end)
        Cache_Move(*cache_head.prev);
}

void* Cache_Alloc(CacheUser& user, int64_t size, const char* name)
{
    if (user.data)
        Sys_Error("Cache_Alloc: already allocated");
    if (size <= 0)
        Sys_Error("Cache_Alloc: size %" PRIi64, size);

    // Room for the header, rounded up to 16: where the header takes 64 bytes, a request for 100
    // occupies 176.
    const int64_t block_size = RoundUp(size + int(sizeof(CacheBlock)), 16);
    CacheBlock* block = nullptr;
    // With nothing left to evict, the attempt succeeds or is fatal.
    while (!(block = Cache_TryAlloc(block_size, false)))
        Cache_Free(*cache_head.lru_prev->user);

    COM_CopyString(block->name, name);
    block->user = &user;
    user.data = block + 1;
    // Poisons everything behind the header, then opens only the bytes asked for, so
    // AddressSanitizer reports any use of the padding.
    ASAN_POISON_MEMORY_REGION(user.data, block->size - sizeof *block);
    ASAN_UNPOISON_MEMORY_REGION(user.data, size);
    return std::memset(user.data, 0, size_t(size));
}

void* Cache_Check(CacheUser& user)
{
    // Null means that the block was evicted. Otherwise it moves to the front of the use ring, away
    // from eviction.
    if (user.data) {
        Cache_UnlinkLRU(BlockOf(user));
        Cache_MakeLRU(BlockOf(user));
    }
    return user.data;
}

void Cache_Free(CacheUser& user)
{
    if (!user.data)
        Sys_Error("Cache_Free: not allocated");
    CacheBlock& block = BlockOf(user);
    block.prev->next = block.next;
    block.next->prev = block.prev;
    block.prev = block.next = nullptr;
    user.data = nullptr;
    Cache_UnlinkLRU(block);
    // Has to come last, since the steps above still write to the header.
    ASAN_POISON_MEMORY_REGION(&block, block.size);
}

void Cache_Flush_f()
{
    while (!CacheIsEmpty())
        Cache_Free(*cache_head.next->user);
}

void Cache_Report()
{
    // The size is the whole gap between the hunk's ends, not what the blocks occupy.
    Con_DevPrintf("%4.1f megabyte data cache\n", Hunk_FreeBytes() / double(1 << 20));
}
