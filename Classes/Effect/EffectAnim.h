// Shows an effect animation, the row "SkillSet_Data1" of the animation table, at the scale
// "SkillSet_Data3", on the target when the placement "SkillSet_Data4" is 1; the rest of the chain
// waits the delay "SkillSet_Data2" (seconds). All four are used as written.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/ReusableEffect.h"

struct AnimData;

class EffectAnim final : public EffectKind<EffectAnim, ReusableEffect, EFFECT_ANIM> {
 public:
  explicit EffectAnim(DataRow& row);

  /// Looks the animation up; a missing one is warning 1011 "EffectAnim::UpdateParam can't find Anim
  /// %d" and leaves no animation.
  void UpdateParam() override;
  void ForEachReference(ReferenceVisitor& visit, const char* key) const override;
  /// Has the item manager prepare one pooled animation, when there is one.
  void PreloadItem() override;

  uint16_t GetAnimID() const { return animId; }
  const AnimData* GetAnim() const { return anim; }
  float GetDelay() const { return delay; }
  float GetScale() const { return scale; }
  int32_t GetPlacement() const { return placement; }

 private:
  uint16_t animId;
  float delay;
  float scale;
  int32_t placement;
  const AnimData* anim = nullptr;
};
