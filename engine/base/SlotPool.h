// Blocks of one size for objects that a frame walks by the thousand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

/// Hands out blocks of one size from chunks of 64. The block given is always the free one of the
/// lowest chunk and place, so objects made and freed in any order stay packed in the first chunks.
/// Chunks are kept until the pool goes. Safe from any thread.
/// Built with the address sanitizer, every block comes from the heap instead, so that the sanitizer
/// still sees a use after free or a leak.
class SlotPool {
 public:
  static constexpr uint32_t kChunkSlots = 64;
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kHeapOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  static constexpr bool kHeapOnly = true;
#else
  static constexpr bool kHeapOnly = false;
#endif
#else
  static constexpr bool kHeapOnly = false;
#endif

  SlotPool(std::size_t size, std::size_t align);
  ~SlotPool();
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  /// A block of the pool's size and alignment; throws std::bad_alloc when none can be had.
  void* allocate();
  /// Gives back a block of this pool (null does nothing).
  void deallocate(void* p) noexcept;
  bool owns(const void* p) const;
  /// Blocks handed out and not given back (0 under the address sanitizer).
  std::size_t liveCount() const;

 private:
  struct Chunk {
    unsigned char* base;
    uint64_t free;  // a bit per place, set while the place is free
  };
  /// The chunk holding `p`, or the chunk count.
  std::size_t chunkOf(const void* p) const;

  std::size_t size_;
  std::size_t align_;
  std::vector<Chunk> chunks_;
  std::map<const unsigned char*, std::size_t> byBase_;
  std::size_t firstWithFree_ = 0;  // no chunk before it has a free place
  std::size_t live_ = 0;
  mutable std::mutex lock_;
};

/// Pools by size for the objects of a class and its subclasses: blocks of up to `kLargest` bytes
/// come from the pool of their size rounded up to 16, larger ones from the heap. For a class's own
/// operator new and its sized operator delete (the destructor must be virtual).
class SizedPools {
 public:
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kLargest = 2048;

  void* allocate(std::size_t size);
  void deallocate(void* p, std::size_t size) noexcept;
  /// As above when the size is not known (a constructor that threw): the pool holding it is sought.
  void deallocate(void* p) noexcept;

 private:
  SlotPool* poolFor(std::size_t size);

  SlotPool* pools_[kLargest / kStep] = {};
  std::mutex lock_;
};

}  // namespace engine
