#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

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
  if (!alive_) alive_ = std::make_shared<bool>(true);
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
