// The storage that objects, components and their lists hand back and take
// again.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/block_recycler.h"

namespace eng {
namespace {

// Checks that freed blocks are kept by size class and handed out again last in, first out, and
// that a vector on recycled storage keeps its contents while it grows, shrinks and is copied.
TEST(Platform_BlockRecycler, AFreedBlockServesTheNextOfItsSizeClassLastFreedFirst) {
    if (!kRecyclesBlocks) GTEST_SKIP() << "under the address sanitizer every block goes back to the allocator";
    void* a = takeBlock(40);
    void* b = takeBlock(40);
    std::memset(a, 0xab, 40);
    giveBlock(a, 40);
    giveBlock(b, 40);
    // 33 to 48 bytes share one class.
    EXPECT_EQ(takeBlock(48), b);
    EXPECT_EQ(takeBlock(33), a);
    void* c = takeBlock(64);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    for (void* block : {a, b, c}) giveBlock(block, 48);
}

TEST(Platform_BlockRecycler, ListsOfRecycledStorageGrowAndShrinkLikeAnyOther) {
    RecycledVector<int> numbers;
    for (int i = 0; i < 1000; ++i) numbers.push_back(i);
    // Dropping the first 500 of 0 to 999 leaves 500 to 999; shrink_to_fit then asks for a move
    // into smaller storage.
    numbers.erase(numbers.begin(), numbers.begin() + 500);
    numbers.shrink_to_fit();
    ASSERT_EQ(numbers.size(), 500u);
    EXPECT_EQ(numbers.front(), 500);
    EXPECT_EQ(numbers.back(), 999);
    RecycledVector<int> copy = numbers;
    EXPECT_EQ(copy, numbers);
}

}  // namespace
}  // namespace eng
