#include "Base/Writable.h"

#include "engine/core/Director.h"

namespace {
const char* const kDelayWriteKey = "DelayWrite";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
}  // namespace

Writable::Writable(float writeDelay) : delay(writeDelay) {}

Writable::~Writable() {
  if (engine::Director::hasInstance()) scheduler()->unschedule(kDelayWriteKey, this);
}

bool Writable::IsArmed() const {
  return scheduler()->isScheduled(kDelayWriteKey, const_cast<Writable*>(this));
}

void Writable::SetDirty() {
  if (dirty && IsArmed()) return;
  dirty = true;
  Arm();
}

void Writable::Retry() {
  dirty = true;
  Arm();
}

void Writable::Arm() {
  scheduler()->scheduleOnce([this](float dt) { DelayWrite(dt); }, this, kDelayWriteKey, delay);
}

void Writable::DelayWrite(float) { Write(); }
