/*
 * Checks the block pools behind engine objects: which free block is handed out next, how sizes map
 * to pools, and what happens when a constructor throws. A SlotPool serves one block size, while
 * SizedPools chooses by the size asked for. Objects derived from Ref take their memory through
 * such pools.
 */
#include "engine/base/SlotPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/base/Ref.h"

namespace {

using engine::SizedPools;
using engine::SlotPool;

TEST(SlotPoolTest, AFreedBlockOfTheLowestChunkAndPlaceIsHandedOutFirst) {
  SlotPool pool(40, 16);
  std::vector<void*> blocks;
  for (int i = 0; i < 150; ++i) {
    blocks.push_back(pool.allocate());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back()) % 16, 0u);
    // Writes the full 40 bytes of every block, so overlapping blocks or bookkeeping kept inside
    // them would show up.
    std::memset(blocks.back(), 0xAB, 40);
  }
  if (SlotPool::kHeapOnly) GTEST_SKIP() << "blocks come from the heap under the address sanitizer";
  EXPECT_EQ(pool.liveCount(), 150u);
  // Given back highest first: the lowest comes back first all the same.
  for (int i : {140, 70, 10}) pool.deallocate(blocks[static_cast<size_t>(i)]);
  EXPECT_EQ(pool.liveCount(), 147u);
  for (int i : {10, 70, 140}) EXPECT_EQ(pool.allocate(), blocks[static_cast<size_t>(i)]) << i;
  // All 150 blocks are in use again, so the next one must be a place not handed out before.
  void* fresh = pool.allocate();
  for (void* block : blocks) EXPECT_NE(fresh, block);
  EXPECT_TRUE(pool.owns(fresh));
  int outside = 0;
  EXPECT_FALSE(pool.owns(&outside));
  pool.deallocate(&outside);  // not the pool's: ignored
  pool.deallocate(nullptr);
  EXPECT_EQ(pool.liveCount(), 151u);
  for (void* block : blocks) pool.deallocate(block);
  pool.deallocate(fresh);
  EXPECT_EQ(pool.liveCount(), 0u);
}

TEST(SlotPoolTest, SizedPoolsGiveEachSizeItsBlockAndTakeItBackWithOrWithoutTheSize) {
  SizedPools pools;
  // The sizes sit on both sides of the borders: 16 and 17, then the largest pooled size and one
  // byte more.
  for (std::size_t size : {std::size_t{1}, std::size_t{16}, std::size_t{17}, SizedPools::kLargest, SizedPools::kLargest + 1}) {
    void* a = pools.allocate(size);
    void* b = pools.allocate(size);
    ASSERT_NE(a, b) << size;
    std::memset(a, 1, size);
    std::memset(b, 2, size);
    // The second block was filled after the first, so a 1 here shows that the two do not overlap.
    EXPECT_EQ(static_cast<unsigned char*>(a)[size - 1], 1) << size;
    pools.deallocate(a, size);
    pools.deallocate(b);  // as after a constructor that threw
  }
}

struct Throws : engine::Ref {
  explicit Throws(bool fail) {
    if (fail) throw std::runtime_error("refused");
  }
};

TEST(SlotPoolTest, AReferencedObjectWhoseConstructorThrowsGoesBackToItsPool) {
  // When a constructor throws, C++ calls the operator delete that matches the new used. nothrow
  // concerns only a failed allocation, so the exception still comes through.
  EXPECT_THROW((void)new (std::nothrow) Throws(true), std::runtime_error);
  EXPECT_THROW((void)new Throws(true), std::runtime_error);
  auto* kept = new (std::nothrow) Throws(false);
  ASSERT_NE(kept, nullptr);
  kept->release();
}

}  // namespace
