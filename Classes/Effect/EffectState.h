// What the five states share: a pooled node that holds a condition on its target for the duration
// "SkillSet_Data1" (0: until the target dies, held as -1024.0; otherwise resolved, in seconds).
#pragma once

#include "Effect/ReusableEffect.h"

class EffectState : public ReusableEffect {
 public:
  void UpdateParam() override;
  float GetDuration() const { return duration; }

 protected:
  explicit EffectState(DataRow& row);

 private:
  int32_t durationRow;
  float duration = 0.0f;
};
