// The zone: a small next-fit heap whose blocks tile it in address order. Two free blocks never touch.

#include "foundation/memory.h"
#include "foundation/memory/heap.h"
#include "foundation/system.h"

#include <cstring>
#include <new>

namespace {

constexpr uint32_t ZONEID = 0x1d4a11;
constexpr int TAG_FREE = 0;
constexpr int TAG_USED = 1;
constexpr int MIN_FRAGMENT = 64; // a remainder must be larger than this to become a block

// The header in front of the data. The ring links follow address order, which lets Z_Free find a
// block's physical neighbours through next and prev.
struct ZoneBlock {
    int size; // with the header and the guard word
    int tag;
    uint32_t ident;
    ZoneBlock* next;
    ZoneBlock* prev;

    uint8_t* At(int offset) { return reinterpret_cast<uint8_t*>(this) + offset; }
};

struct Zone {
    ZoneBlock blocklist; // the head of the ring; counts as used, so that nothing merges with it
    ZoneBlock* rover;    // where the next search starts
};

Zone* mainzone;

// The block's data from that offset on.
void PoisonFrom(ZoneBlock& block, int offset)
{
    // The rest of the block includes the rounding bytes and the guard word; the header stays
    // accessible for walks along the ring.
    const int start = int(sizeof block) + offset;
    ASAN_POISON_MEMORY_REGION(block.At(start), block.size - start);
}

// Goes round the ring once from the rover and takes the first free block that fits. The size asked
// for must already include header and guard word.
ZoneBlock* FindFreeBlock(int64_t size)
{
    ZoneBlock* block = mainzone->rover;
    do {
        if (block->tag == TAG_FREE && block->size >= size)
            return block;
        block = block->next;
    } while (block != mainzone->rover);
    return nullptr;
}

// The new header lands in poisoned free data, so its bytes are opened first. Both block.next and
// block.size are read for the remainder before they are overwritten; changing that order would
// break the ring or the tiling.
void SplitOffRemainder(ZoneBlock& block, int size)
{
    ASAN_UNPOISON_MEMORY_REGION(block.At(size), sizeof block);
    auto* rest = new (block.At(size)) ZoneBlock{block.size - size, TAG_FREE, ZONEID, block.next, &block};
    block.next->prev = rest;
    block.next = rest;
    block.size = size;
}

void AbsorbNext(ZoneBlock& block)
{
    // The header of the next block becomes plain data, so the rover must not go on pointing at it.
    if (mainzone->rover == block.next)
        mainzone->rover = &block;
    block.size += block.next->size;
    block.next = block.next->next;
    block.next->prev = &block;
}

void* Z_TagMalloc(int size, int tag)
{
    // With 8-byte pointers the header takes 32 bytes, so a request for 10 needs 10 + 32 + 4 = 46,
    // rounded up to 48.
    const int64_t needed = RoundUp(int64_t(size) + int(sizeof(ZoneBlock) + sizeof ZONEID), 8);
    ZoneBlock* block = size >= 0 ? FindFreeBlock(needed) : nullptr;
    if (!block)
        return nullptr;

    // For 48 needed bytes, a block of 200 is split and leaves 152 free. A block of 112 would leave
    // just 64, so it is handed out whole, and its guard word goes at the end of all 112 bytes.
    if (block->size - needed > MIN_FRAGMENT)
        SplitOffRemainder(*block, int(needed));
    block->tag = tag;
    ASAN_UNPOISON_MEMORY_REGION(block, block->size);
    std::memcpy(block->At(block->size - int(sizeof ZONEID)), &ZONEID, sizeof ZONEID);
    PoisonFrom(*block, size);
    mainzone->rover = block->next;
    return block + 1;
}

} // namespace

// Lays the ring head at the front of the memory and one free block over all the rest. Blocks
// handed out earlier are forgotten.
void Z_ClearZone(void* zone, int size)
{
    mainzone = new (zone) Zone;
    ZoneBlock* head = &mainzone->blocklist;
    auto* all = new (mainzone + 1) ZoneBlock{size - int(sizeof(Zone)), TAG_FREE, ZONEID, head, head};
    *head = {0, TAG_USED, 0, all, all};
    mainzone->rover = all;
}

void* Z_Malloc(int size)
{
    // Walks the whole ring on each allocation, so the cost grows with the number of blocks.
    Z_CheckHeap();
    void* data = Z_TagMalloc(size, TAG_USED);
    if (!data)
        Sys_Error("Z_Malloc: failed on allocation of %i bytes", size);
    return std::memset(data, 0, size);
}

void Z_Free(const void* data)
{
    if (!data)
        Sys_Error("Z_Free: NULL pointer");
    ZoneBlock* block = static_cast<ZoneBlock*>(const_cast<void*>(data)) - 1;
    if (block->ident != ZONEID)
        Sys_Error("Z_Free: freed a pointer without ZONEID");
    if (block->tag == TAG_FREE)
        Sys_Error("Z_Free: freed a freed pointer");

    block->tag = TAG_FREE;
    PoisonFrom(*block, 0);
    // Merging backwards first leaves `block` at the start of the joined space, ready to take in
    // the next one. Since no two free blocks touched before, these two merges are enough to keep
    // it so.
    if (block->prev->tag == TAG_FREE) {
        block = block->prev;
        AbsorbNext(*block);
    }
    if (block->next->tag == TAG_FREE)
        AbsorbNext(*block);
}

void Z_CheckHeap()
{
    const ZoneBlock* head = &mainzone->blocklist;
    // Stops at the last block, whose successor is the ring head and does not adjoin it in memory.
    for (ZoneBlock* block = head->next; block->next != head; block = block->next) {
        if (block->At(block->size) != block->next->At(0))
            Sys_Error("Z_CheckHeap: block size does not touch the next block\n");
        if (block->next->prev != block)
            Sys_Error("Z_CheckHeap: next block doesn't have proper back link\n");
        if (block->tag == TAG_FREE && block->next->tag == TAG_FREE)
            Sys_Error("Z_CheckHeap: two consecutive free blocks\n");
    }
}

// Counts whole blocks, so headers, guard words and rounding are included.
int Z_UsedBytes()
{
    int used = 0;
    const ZoneBlock* head = &mainzone->blocklist;
    for (const ZoneBlock* block = head->next; block != head; block = block->next)
        used += block->tag == TAG_FREE ? 0 : block->size;
    return used;
}
