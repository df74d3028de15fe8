// Plays the rest of the chain for every unit of the camp within the radius "SkillSet_Data3"
// (resolved) of the centre, up to the count.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectTarget_Camp.h"

class EffectTarget_Circle final : public EffectKind<EffectTarget_Circle, EffectTarget_Camp, EFFECT_TARGET_CIRCLE> {
 public:
  explicit EffectTarget_Circle(DataRow& row);

  void UpdateParam() override;
  float GetRadius() const { return radius; }
  float GetRadiusSquared() const { return radiusSquared; }

 private:
  int32_t radiusRow;
  float radius = 0.0f;
  float radiusSquared = 0.0f;
};
