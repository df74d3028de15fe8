/*
 * Hands out fixed-size slots cut from larger chunks, and picks a pool by size for callers with
 * mixed sizes. Each chunk has a bit mask of its free slots, and an ordered map from base address
 * to chunk index finds the chunk of a returned pointer. Chunks stay allocated until the pool is
 * destroyed, so freed slots are reused rather than given back to the heap. Each pool locks itself,
 * and SizedPools has its own lock for its table.
 */
#include "engine/base/SlotPool.h"

#include <algorithm>
#include <bit>
#include <new>

namespace engine {

namespace {

// A set bit means a free slot.
constexpr uint64_t kAllFree = ~uint64_t{0};
constexpr bool kHeapOnly = SlotPool::kHeapOnly;

}  // namespace

SlotPool::SlotPool(std::size_t size, std::size_t align)
    : size_((std::max(size, std::size_t{1}) + align - 1) / align * align), align_(align) {}

SlotPool::~SlotPool() {
  for (const Chunk& chunk : chunks_) ::operator delete(chunk.base, std::align_val_t(align_));
}

void* SlotPool::allocate() {
  if constexpr (kHeapOnly) return ::operator new(size_, std::align_val_t(align_));
  std::lock_guard<std::mutex> hold(lock_);
  while (firstWithFree_ < chunks_.size() && chunks_[firstWithFree_].free == 0) ++firstWithFree_;
  // No chunk before firstWithFree_ has a free slot, so reaching the end means that all are full.
  if (firstWithFree_ == chunks_.size()) {
    auto* base = static_cast<unsigned char*>(::operator new(size_ * kChunkSlots, std::align_val_t(align_)));
    chunks_.push_back(Chunk{base, kAllFree});
    byBase_.emplace(base, chunks_.size() - 1);
  }
  Chunk& chunk = chunks_[firstWithFree_];
  // Takes the lowest free slot: a mask ending in 1000 gives place 3.
  const auto place = static_cast<std::size_t>(std::countr_zero(chunk.free));
  chunk.free &= ~(uint64_t{1} << place);
  ++live_;
  return chunk.base + place * size_;
}

// Returns chunks_.size() for a pointer outside every chunk. The caller must hold lock_.
std::size_t SlotPool::chunkOf(const void* p) const {
  const auto* at = static_cast<const unsigned char*>(p);
  // Finds the first base above the pointer, so only the chunk before it can contain the pointer.
  auto found = byBase_.upper_bound(at);
  if (found == byBase_.begin()) return chunks_.size();
  --found;
  if (at >= found->first + size_ * kChunkSlots) return chunks_.size();
  return found->second;
}

void SlotPool::deallocate(void* p) noexcept {
  if (p == nullptr) return;
  if constexpr (kHeapOnly) {
    ::operator delete(p, std::align_val_t(align_));
    return;
  }
  std::lock_guard<std::mutex> hold(lock_);
  const std::size_t c = chunkOf(p);
  if (c == chunks_.size()) return;
  const auto place = static_cast<std::size_t>(static_cast<unsigned char*>(p) - chunks_[c].base) / size_;
  chunks_[c].free |= uint64_t{1} << place;
  --live_;
  // Moves the search start back if needed, so allocate finds the freed slot again.
  firstWithFree_ = std::min(firstWithFree_, c);
}

bool SlotPool::owns(const void* p) const {
  std::lock_guard<std::mutex> hold(lock_);
  return chunkOf(p) != chunks_.size();
}

std::size_t SlotPool::liveCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return live_;
}

SlotPool* SizedPools::poolFor(std::size_t size) {
  // Sizes 1 to kStep share index 0, and kStep + 1 is the first size of index 1.
  const std::size_t index = (std::max(size, std::size_t{1}) - 1) / kStep;
  std::lock_guard<std::mutex> hold(lock_);
  if (pools_[index] == nullptr) pools_[index] = new SlotPool((index + 1) * kStep, kStep);
  return pools_[index];
}

void* SizedPools::allocate(std::size_t size) {
  if (kHeapOnly || size > kLargest) return ::operator new(size);
  return poolFor(size)->allocate();
}

void SizedPools::deallocate(void* p, std::size_t size) noexcept {
  if (p == nullptr) return;
  // Must be the same test as in allocate, so that a block returns to where it came from.
  if (kHeapOnly || size > kLargest)
    ::operator delete(p);
  else
    poolFor(size)->deallocate(p);
}

// Without a size the pool can't be computed, so each existing one is asked; a block none of them
// owns came from the heap.
void SizedPools::deallocate(void* p) noexcept {
  if (p == nullptr) return;
  SlotPool* owner = nullptr;
  if (!kHeapOnly) {
    std::lock_guard<std::mutex> hold(lock_);
    for (SlotPool* pool : pools_)
      if (pool != nullptr && pool->owns(p)) owner = pool;
  }
  if (owner != nullptr)
    owner->deallocate(p);
  else
    ::operator delete(p);
}

}  // namespace engine
