#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

/// Blocks of one size from chunks that are never given back, so that the blocks of many objects
/// share cache lines. Its state is never destroyed: blocks may be given back by statics' destructors.
template <std::size_t Size, std::size_t Align>
class BlockPool {
 public:
  static void* take() {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.free == nullptr) {
      s.chunks.push_back(std::make_unique<Block[]>(kChunk));
      Block* chunk = s.chunks.back().get();
      for (std::size_t i = 0; i < kChunk; ++i) {
        chunk[i].next = s.free;
        s.free = &chunk[i];
      }
    }
    Block* block = s.free;
    s.free = block->next;
    return block;
  }
  static void give(void* p) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    auto* block = static_cast<Block*>(p);
    block->next = s.free;
    s.free = block;
  }

 private:
  static constexpr std::size_t kChunk = 1024;
  union Block {
    Block* next;
    alignas(Align) unsigned char bytes[Size];
  };
  struct State {
    std::mutex lock;
    Block* free = nullptr;
    std::vector<std::unique_ptr<Block[]>> chunks;
  };
  static State& state() {
    static State* s = new State;
    return *s;
  }
};

/// Gives the alive flags (and their shared counts) their blocks from a pool: a weak handle reads its
/// flag at every use, and a battle holds thousands of them.
template <typename T>
struct FlagAllocator {
  using value_type = T;
  FlagAllocator() noexcept = default;
  template <typename U>
  FlagAllocator(const FlagAllocator<U>&) noexcept {}  // NOLINT: converting, as allocators are
  T* allocate(std::size_t n) {
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(BlockPool<sizeof(T), alignof(T)>::take());
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    BlockPool<sizeof(T), alignof(T)>::give(p);
  }
  template <typename U>
  bool operator==(const FlagAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace

Ref::~Ref() {
  if (alive_) *alive_ = false;
}

void Ref::retain() { ++refs_; }

void Ref::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) {
    // Weak handles see the object gone before any destructor of it runs.
    if (alive_) *alive_ = false;
    delete this;
  }
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

std::shared_ptr<bool> Ref::aliveFlag() {
  if (!alive_) alive_ = std::allocate_shared<bool>(FlagAllocator<bool>(), true);
  return alive_;
}

AutoreleasePool& AutoreleasePool::current() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
