#include "platform/BlockMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

using platform::BlockPool;
using platform::MemoryBlock;

namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

bool allZero(const MemoryBlock& b) {
    return std::all_of(b.data, b.data + b.size, [](std::uint8_t v) { return v == 0; });
}

} // namespace

// Fresh blocks read as zeros, small ones and those laid on huge pages alike, and are writable end to end.
TEST(BlockMemory, FreshBlocksAreZeroedAndCoverWhatWasAsked) {
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{5000}, 3 * kMB + 17}) {
        const MemoryBlock b = platform::mapZeroedBlock(bytes);
        ASSERT_NE(b.data, nullptr) << bytes;
        EXPECT_GE(b.size, bytes);
        EXPECT_TRUE(b.zeroed);
        EXPECT_TRUE(allZero(b)) << bytes;
        std::memset(b.data, 0xAB, b.size);
        platform::unmapBlock(b);
    }
    EXPECT_EQ(platform::mapZeroedBlock(0).data, nullptr);
}

// Memory filled at once lies on whole large pages from one large page up: the block starts at a
// multiple of two megabytes and ends at one, so that none of it is left to pages of 4 KiB; smaller
// blocks take what they need.
TEST(BlockMemory, LargePageBlocksAreWholeLargePages) {
    const struct {
        std::size_t asked;
        std::size_t size;
    } cases[] = {
        {5000, 8192},            // small pages
        {2 * kMB - 1, 2 * kMB},  // rounded up to one large page
        {2 * kMB, 2 * kMB},      // one large page
        {2 * kMB + 1, 4 * kMB},  // two
        {3 * kMB + 17, 4 * kMB}, // two
    };
    for (const auto& c : cases) {
        const MemoryBlock b = platform::mapLargePageBlock(c.asked);
        ASSERT_NE(b.data, nullptr) << c.asked;
        EXPECT_EQ(b.size, c.size) << c.asked;
        EXPECT_TRUE(b.zeroed);
        EXPECT_TRUE(allZero(b)) << c.asked;
        if (c.asked >= 2 * kMB) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data) % (2 * kMB), 0u) << c.asked;
        }
        std::memset(b.data, 0xAB, b.size);
        platform::unmapBlock(b);
    }
    EXPECT_EQ(platform::mapLargePageBlock(0).data, nullptr);
}

// A block given back is handed on to the next taker it fits (the smallest that does), marked as
// holding its last user's bytes; a block beyond what the pool keeps goes back to the system.
TEST(BlockMemory, PoolHandsBlocksOnWithinWhatItKeeps) {
    BlockPool pool(10 * kMB);
    MemoryBlock big = pool.take(6 * kMB);
    MemoryBlock small = pool.take(2 * kMB);
    ASSERT_TRUE(big.data && small.data);
    EXPECT_TRUE(big.zeroed && small.zeroed);
    std::memset(small.data, 0x5A, small.size);
    pool.give(big);
    pool.give(small);
    EXPECT_EQ(pool.heldBytes(), 8 * kMB);

    const MemoryBlock again = pool.take(kMB);
    EXPECT_EQ(again.data, small.data) << "the smallest block that fits";
    EXPECT_FALSE(again.zeroed);
    EXPECT_EQ(again.data[0], 0x5A);

    // Nothing kept fits 7 MB: the kept 6 MB block makes room, and the new block is still had.
    const MemoryBlock larger = pool.take(7 * kMB);
    ASSERT_NE(larger.data, nullptr);
    EXPECT_TRUE(larger.zeroed);
    EXPECT_EQ(pool.heldBytes(), 9 * kMB);

    // Past the limit while in use; given back, what passes the limit is not kept.
    const MemoryBlock extra = pool.take(4 * kMB);
    ASSERT_NE(extra.data, nullptr);
    EXPECT_EQ(pool.heldBytes(), 13 * kMB);
    pool.give(extra);
    EXPECT_EQ(pool.heldBytes(), 9 * kMB);
    pool.give(larger);
    pool.give(again);
    EXPECT_EQ(pool.heldBytes(), 9 * kMB);
    pool.give(MemoryBlock{});
    EXPECT_EQ(pool.heldBytes(), 9 * kMB);
}
