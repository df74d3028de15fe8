// Intrusive reference counting, the per-frame autorelease pool, strong and weak handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace engine {

/// Base of every engine object whose lifetime is shared. A new object holds one reference owned by
/// its creator; factories hand it to the autorelease pool, which gives it up at the end of the frame.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  // Objects of each size come from a pool of their own (the destructor is virtual, so each is given
  // back to its own): the nodes, actions and bodies a frame walks lie together, not among strings.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p, std::size_t size) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept;

  void retain();
  /// Drops one reference; the object is deleted when none is left.
  void release();
  /// Hands one reference to the current autorelease pool, which releases it when drained.
  Ref* autorelease();
  unsigned getReferenceCount() const { return refs_; }

  /// A flag shared with weak handles; it turns false when this object is destroyed.
  std::shared_ptr<bool> aliveFlag();

 protected:
  Ref() = default;

 private:
  unsigned refs_ = 1;
  std::shared_ptr<bool> alive_;
};

/// Releases its objects once per frame (and at a reset).
class AutoreleasePool {
 public:
  static AutoreleasePool& current();
  void add(Ref* object) { objects_.push_back(object); }
  /// Releases everything added so far, including objects added while draining.
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

/// Owning handle: retains what it points at.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

/// Non-owning handle that knows when its object has gone; for callbacks that can outlive their receiver.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) : p_(p), alive_(p ? p->aliveFlag() : nullptr) {}  // NOLINT: implicit on purpose
  /// The object, or null once it has been destroyed.
  T* get() const { return (alive_ && *alive_) ? p_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  /// The object as it was handed over, for a caller that knows by other means that it lives (or only
  /// asks the processor to fetch it ahead).
  T* unchecked() const { return p_; }

 private:
  T* p_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
