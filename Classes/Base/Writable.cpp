/*
 * Turns marks into one scheduled write: SetDirty and Retry set the mark and call Arm, and
 * DelayWrite then runs the subclass's Write, which must clear the mark itself.
 */
#include "Base/Writable.h"

#include "engine/core/Director.h"

namespace {
const char* const kDelayWriteKey = "DelayWrite";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
}  // namespace

Writable::Writable(float writeDelay) : delay(writeDelay) {}

Writable::~Writable() {
  // The callback captures a bare this, so it must not outlive the object.
  if (engine::Director::hasInstance()) scheduler()->unschedule(kDelayWriteKey, this);
}

bool Writable::IsArmed() const {
  return scheduler()->isScheduled(kDelayWriteKey, const_cast<Writable*>(this));
}

void Writable::SetDirty() {
  if (dirty && IsArmed()) return;
  dirty = true;
  Arm(delay);
}

void Writable::Retry() { Retry(delay); }

void Writable::Retry(float after) {
  dirty = true;
  Arm(after);
}

void Writable::Arm(float after) {
  scheduler()->scheduleOnce([this](float dt) { DelayWrite(dt); }, this, kDelayWriteKey, after);
}

void Writable::DelayWrite(float) { Write(); }
