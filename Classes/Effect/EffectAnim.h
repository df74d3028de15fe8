// Shows an effect animation, the row "SkillSet_Data1" of the animation table, at the scale
// "SkillSet_Data3", on the target when the placement "SkillSet_Data4" is 1; the rest of the chain
// waits the delay "SkillSet_Data2" (seconds). All four are used as written.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/ReusableEffect.h"

struct AnimData;

class EffectAnim final : public EffectKind<EffectAnim, ReusableEffect, EFFECT_ANIM> {
 public:
  /// The placement that shows the animation on the target, moving with it.
  static constexpr int32_t kOnTarget = 1;

  explicit EffectAnim(DataRow& row);

  /// Looks the animation up; a missing one is warning 1011 "EffectAnim::UpdateParam can't find Anim
  /// %d" and leaves no animation.
  void UpdateOwnParam() override;
  void ForEachReference(ReferenceVisitor& visit, const char* key) const override;
  /// Has the item manager prepare one pooled animation, when there is one.
  void PreloadOwnItem() override;

  /// Shows the animation (on the target with placement 1, else on the effect layer) and hands the
  /// incoming record on at once, or after the delay: on the frame clock without a target, bound to
  /// a live target, and never when the target is dead or dies first. Without an animation row the
  /// chain stops here. True.
  bool Play(const EffectPassInfo& info) override;
  /// Counts the delay down, then hands the record on; false, after Done, once it has.
  bool Step(float dt) override;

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
  float timer = 0.0f;
};
