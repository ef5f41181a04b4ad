/*
 * Exercises the zone, whose blocks are freed singly, the hunk, which is freed back to a mark, and
 * the cache, which lives in the hunk's free space and gives way when that shrinks. The foundation
 * is booted before each test, so the sizes below start from a fresh state. Cached data can move or
 * vanish on an allocation, so tests look at the CacheUser again afterwards instead of keeping a
 * pointer.
 */
#include "foundation/memory.h"
#include "support/engine.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

using support::FatalErrorOf;
using testing::HasSubstr;

namespace {

constexpr int MIB = 1 << 20;

class Memory : public testing::Test {
    void SetUp() override { support::BootFoundation(); }
};

TEST_F(Memory, ZoneMergesNeighboursFreedInAnyOrder)
{
    const int used = Z_UsedBytes();
    int order[] = {0, 1, 2};
    // The order starts sorted, so the loop goes through the six possible orders of freeing.
    do {
        void* blocks[] = {Z_Malloc(300'000), Z_Malloc(300'000), Z_Malloc(300'000)};
        for (const int index : order) {
            std::memset(blocks[index], 0xff, 300'000);
            Z_Free(blocks[index]);
            Z_CheckHeap();
        }
        // A request of a whole MIB fails in this zone, so 900'000 bytes fit only if the three
        // freed blocks have become one. The count then shows that the 0xff filling was cleared.
        const auto* whole = static_cast<char*>(Z_Malloc(900'000));
        EXPECT_EQ(std::count(whole, whole + 900'000, 0), 900'000);
        Z_Free(whole);
    } while (std::ranges::next_permutation(order).found);
    EXPECT_EQ(Z_UsedBytes(), used);
}

TEST_F(Memory, MisuseIsFatal)
{
    void* freed = Z_Malloc(8);
    Z_Free(freed);
    CacheUser user{};

    EXPECT_EQ(FatalErrorOf([&] { Z_Free(freed); }), "Z_Free: freed a freed pointer");
    EXPECT_EQ(FatalErrorOf([] { Z_Malloc(MIB); }), "Z_Malloc: failed on allocation of 1048576 bytes");
    EXPECT_EQ(FatalErrorOf([] { Hunk_Alloc(-1, "x"); }), "Hunk_Alloc: bad size: -1");
    // 2^30 doubles are 2^33 bytes, which a 32-bit size would turn into 0.
    EXPECT_THAT(FatalErrorOf([] { Hunk_AllocArray<double>(1 << 30, "x"); }), HasSubstr("Not enough RAM"));
    EXPECT_THAT(FatalErrorOf([] { Hunk_FreeToLowMark(Hunk_LowMark() + 16); }), HasSubstr("bad mark"));
    EXPECT_THAT(FatalErrorOf([&] { Cache_Alloc(user, 40 * MIB, "x"); }), HasSubstr("is greater then free hunk"));
    // The failed allocation above left the user empty, so there is nothing to free.
    EXPECT_EQ(FatalErrorOf([&] { Cache_Free(user); }), "Cache_Free: not allocated");
}

TEST_F(Memory, HunkIsListedByRunsOfNames)
{
    const int mark = Hunk_LowMark();
    Hunk_Alloc(1, "longname_a");
    Hunk_Alloc(17, "longname_b");
    Hunk_TempAlloc(1000);
    Hunk_TempAlloc(32);

    const std::string listing = support::Run("hunk_print");
    // Names are cut to 8 characters, which joins the two runs. Sizes round up to 16 and gain a
    // 16-byte header: (16 + 16) + (32 + 16) = 80.
    EXPECT_THAT(listing, HasSubstr(":      80 longname (TOTAL)\n---"));
    // A new temporary block replaces the last, so 32 + 16 = 48 remains of the two.
    EXPECT_THAT(listing, HasSubstr(":      48     temp (TOTAL)\n---"));

    Hunk_FreeToLowMark(mark);
    EXPECT_THAT(support::Run("hunk_print"), Not(HasSubstr("longname")));
}

TEST_F(Memory, CacheEvictsTheLeastRecentlyUsed)
{
    CacheUser first{}, second{}, third{};
    Cache_Alloc(first, 12 * MIB, "first");
    Cache_Alloc(second, 12 * MIB, "second");
    // Looking at the first block makes the second the oldest. Three blocks of 12 MIB don't fit
    // together, so the second has to go.
    Cache_Check(first);
    Cache_Alloc(third, 12 * MIB, "third");
    EXPECT_TRUE(first.data && !second.data && third.data);

    support::Run("flush");
    EXPECT_TRUE(!first.data && !third.data);
}

TEST_F(Memory, CacheGivesWayToBothEndsOfTheHunk)
{
    CacheUser user{};
    const void* before = std::strcpy(static_cast<char*>(Cache_Alloc(user, MIB, "moved")), "contents");

    Hunk_Alloc(20 * MIB, "map");
    // The old pointer is compared but not read: the low end of the hunk has grown over its place,
    // and the block was moved with its contents.
    EXPECT_NE(user.data, before);
    EXPECT_STREQ(static_cast<char*>(Cache_Check(user)), "contents");

    // This leaves half a MIB free, too little for the block of one MIB, so it is evicted instead
    // of moved.
    Hunk_TempAlloc(Hunk_FreeBytes() - MIB / 2);
    EXPECT_EQ(Cache_Check(user), nullptr);
}

} // namespace
