#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/base/SlotPool.h"

namespace engine {

namespace {

/// The pool of the alive flags of one control block type, never destroyed: flags may be given
/// back by statics' destructors.
template <typename T>
SlotPool& flagPool() {
  static auto* pool = new SlotPool(sizeof(T), alignof(T));
  return *pool;
}

/// Every object of a Ref class comes from the pool of its size.
SizedPools& refPools() {
  // Never destroyed: objects may go with statics at exit.
  static auto* pools = new SizedPools();
  return *pools;
}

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
    return static_cast<T*>(flagPool<T>().allocate());
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    flagPool<T>().deallocate(p);
  }
  template <typename U>
  bool operator==(const FlagAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace

void* Ref::operator new(std::size_t size) { return refPools().allocate(size); }

void* Ref::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return refPools().allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Ref::operator delete(void* p, std::size_t size) noexcept { refPools().deallocate(p, size); }

void Ref::operator delete(void* p, const std::nothrow_t&) noexcept { refPools().deallocate(p); }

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
