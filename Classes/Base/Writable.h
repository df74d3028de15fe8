// A deferred writer: the first mark arms one callback on the engine's scheduler, and every mark made
// before it fires joins that one write. The delay counts the scheduler's time, so it follows the
// time scale and stands still while the frame loop is stopped.
#pragma once

#include "engine/base/Ref.h"

class Writable : public engine::Ref {
 public:
  explicit Writable(float delay);
  /// Writes nothing; disarms the callback.
  ~Writable() override;

  /// Marks the writer and, unless a callback is armed for it, arms one after the delay. Marking a
  /// writer left clean but armed (after a direct Write) starts a fresh delay.
  virtual void SetDirty();
  virtual bool Write() = 0;
  virtual bool Read() = 0;
  /// The scheduler callback: calls Write().
  void DelayWrite(float dt);

  bool IsDirty() const { return dirty; }
  bool IsArmed() const;
  float GetDelay() const { return delay; }

 protected:
  /// For a write that could not be done now: keeps the mark and arms another delay (the writer's
  /// own, or `after` seconds), replacing an armed one.
  void Retry();
  void Retry(float after);

  bool dirty = false;

 private:
  void Arm(float after);

  float delay;
};
