// The hunk: a stack allocator that works from both ends of the heap.

#include "foundation/console.h"
#include "foundation/memory.h"
#include "foundation/memory/heap.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>

namespace {

constexpr uint32_t HUNK_SENTINEL = 0x1df001ed;
constexpr int HUNK_ALIGNMENT = 16;

// Sits directly before the data. Its 16 bytes equal HUNK_ALIGNMENT, so the data of a low block
// starts at a multiple of 16 from hunk_base.
struct HunkBlock {
    uint32_t sentinel;
    int32_t size; // with the header
    char name[8]; // no NUL when it fills the field
};
constexpr int HEADER_SIZE = sizeof(HunkBlock);

uint8_t* hunk_base;
int hunk_size;
// Counted up from hunk_base, while hunk_high_used counts down from the far end. The bytes between
// them are the gap that the cache works in.
int hunk_low_used;
int hunk_high_used;
bool hunk_tempactive;
// The high mark from before the temporary block; it has meaning only while hunk_tempactive is set.
int hunk_tempmark;

// Leaves the range accessible, because the memset itself would be reported on poisoned bytes.
// Callers poison again what must stay closed.
void ZeroFill(int offset, int size)
{
    ASAN_UNPOISON_MEMORY_REGION(hunk_base + offset, size);
    std::memset(hunk_base + offset, 0, size);
}

void Release(int offset, int size)
{
    ZeroFill(offset, size);
    ASAN_POISON_MEMORY_REGION(hunk_base + offset, size);
}

// The size of the block for a request, which is known to fit on return.
int BlockSizeFor(int64_t size)
{
    // The first test keeps RoundUp from overflowing on a huge request and the result within an
    // int. A request for 100 bytes is rounded to 112 and takes 128 with its header. Space held by
    // the cache counts as free here, since the cache gives way afterwards.
    if (size > hunk_size || HEADER_SIZE + RoundUp(size, HUNK_ALIGNMENT) > Hunk_FreeBytes())
        Sys_Error("Not enough RAM allocated.  Try using \"-mem 64\" on the command line.");
    return int(HEADER_SIZE + RoundUp(size, HUNK_ALIGNMENT));
}

// The memory may still hold old cache data, so the whole block is cleared first. In the end only
// data_size bytes are accessible: the header and the rounding bytes stay poisoned, so that running
// off either end of the data is caught.
void* MakeBlock(int offset, int block_size, int64_t data_size, const char* name)
{
    HunkBlock header{HUNK_SENTINEL, block_size, {}};
    std::copy_n(name, strnlen(name, sizeof header.name), header.name);

    uint8_t* const block = hunk_base + offset;
    ZeroFill(offset, block_size);
    std::memcpy(block, &header, HEADER_SIZE);

    ASAN_POISON_MEMORY_REGION(block, block_size);
    ASAN_UNPOISON_MEMORY_REGION(block + HEADER_SIZE, data_size);
    return block + HEADER_SIZE;
}

// Opens the poisoned header just long enough to copy it out. The size check also guarantees that a
// walk over the blocks advances by at least a header each time and stays inside the hunk.
HunkBlock CheckedHeader(int offset)
{
    HunkBlock header;
    ASAN_UNPOISON_MEMORY_REGION(hunk_base + offset, HEADER_SIZE);
    std::memcpy(&header, hunk_base + offset, HEADER_SIZE);
    ASAN_POISON_MEMORY_REGION(hunk_base + offset, HEADER_SIZE);

    if (header.sentinel != HUNK_SENTINEL)
        Sys_Error("Hunk_Check: trashed sentinal");
    if (header.size < HEADER_SIZE || header.size > hunk_size - offset)
        Sys_Error("Hunk_Check: bad size");
    return header;
}

// High blocks grow downwards, so the newest lie at the lowest addresses. With hunk_size 1024, 256
// bytes used and a mark of 64, the 192 bytes from offset 768 are cleared and the top 64 stay.
void Hunk_FreeToHighMark(int mark)
{
    if (mark < 0 || mark > hunk_high_used)
        Sys_Error("Hunk_FreeToHighMark: bad mark %i", mark);
    Release(hunk_size - hunk_high_used, hunk_high_used - mark);
    hunk_high_used = mark;
}

// Ends a live temporary block.
int Hunk_HighMark()
{
    if (hunk_tempactive) {
        hunk_tempactive = false;
        Hunk_FreeToHighMark(hunk_tempmark);
    }
    return hunk_high_used;
}

void* Hunk_HighAllocName(int64_t size, const char* name)
{
    if (size < 0)
        Sys_Error("Hunk_HighAllocName: bad size: %" PRIi64, size);
    const int block_size = BlockSizeFor(size);
    // The count must grow before Cache_FreeHigh, which clears the cache out of what is no longer
    // gap. Only after that may MakeBlock overwrite the memory.
    hunk_high_used += block_size;
    Cache_FreeHigh();
    return MakeBlock(hunk_size - hunk_high_used, block_size, size, name);
}

// One line for each run of like-named blocks; returns the number of blocks.
int PrintRuns(int offset, int end)
{
    int blocks = 0;
    int run_size = 0;
    while (offset < end) {
        const HunkBlock header = CheckedHeader(offset);
        blocks++;
        run_size += header.size;
        offset += header.size;
        // The end test comes first, so that no header is read beyond the last block. Names are
        // compared over all 8 bytes, which works because MakeBlock pads short ones with zeros.
        // Neighbours of 32 and 48 bytes with one name print as a single line of 80.
        if (offset >= end || std::memcmp(header.name, CheckedHeader(offset).name, sizeof header.name) != 0) {
            Con_Printf("          :%8i %8.8s (TOTAL)\n", run_size, header.name);
            run_size = 0;
        }
    }
    return blocks;
}

} // namespace

void Hunk_Init(void* base, int size)
{
    hunk_base = static_cast<uint8_t*>(base);
    hunk_size = size;
    hunk_low_used = hunk_high_used = 0;
    ASAN_POISON_MEMORY_REGION(base, size);
}

HeapGap Hunk_Gap()
{
    return {hunk_base + hunk_low_used, hunk_base + hunk_size - hunk_high_used};
}

int Hunk_FreeBytes()
{
    return hunk_size - hunk_low_used - hunk_high_used;
}

void* Hunk_Alloc(int64_t size, const char* name)
{
    if (size < 0)
        Sys_Error("Hunk_Alloc: bad size: %" PRIi64, size);
    const int block_size = BlockSizeFor(size);
    hunk_low_used += block_size;
    Cache_FreeLow();
    return MakeBlock(hunk_low_used - block_size, block_size, size, name);
}

void* Hunk_AllocUnnamed(int64_t size)
{
    return Hunk_Alloc(size, "unknown");
}

int Hunk_LowMark()
{
    return hunk_low_used;
}

void Hunk_FreeToLowMark(int mark)
{
    if (mark < 0 || mark > hunk_low_used)
        Sys_Error("Hunk_FreeToLowMark: bad mark %i", mark);
    Release(mark, hunk_low_used - mark);
    hunk_low_used = mark;
}

// Hunk_HighMark first releases a temporary block that is still live, so there is at most one. The
// data lasts until the next call of Hunk_HighMark, which includes the next Hunk_TempAlloc.
void* Hunk_TempAlloc(int64_t size)
{
    hunk_tempmark = Hunk_HighMark();
    void* data = Hunk_HighAllocName(size, "temp");
    hunk_tempactive = true;
    return data;
}

// Walks the low end only; a damaged header is fatal in CheckedHeader.
void Hunk_Check()
{
    for (int offset = 0; offset < hunk_low_used;)
        offset += CheckedHeader(offset).size;
}

void Hunk_Print_f()
{
    constexpr const char* RULE = "-------------------------\n";

    Con_Printf("          :%8i total hunk size\n%s", hunk_size, RULE);
    int blocks = PrintRuns(0, hunk_low_used);
    Con_Printf("%s          :%8i REMAINING\n%s", RULE, Hunk_FreeBytes(), RULE);
    blocks += PrintRuns(hunk_size - hunk_high_used, hunk_size);
    Con_Printf("%s%8i total blocks\n", RULE, blocks);
}
