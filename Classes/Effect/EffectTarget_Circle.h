// Plays the rest of the chain for every unit of the camp within the radius "SkillSet_Data3"
// (resolved) of the centre, up to the count.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectTarget_Camp.h"

class EffectTarget_Circle final : public EffectKind<EffectTarget_Circle, EffectTarget_Camp, EFFECT_TARGET_CIRCLE> {
 public:
  explicit EffectTarget_Circle(DataRow& row);

  void UpdateOwnParam() override;
  /// Plays the rest of the chain for each candidate inside the circle, up to the count: a box unit
  /// is inside when its box grown by the radius (rounded at the corners) holds the centre, any other
  /// unit when its half width plus the radius reaches the centre. With a count of exactly 1 the one
  /// unit played becomes the source's attack target. True.
  bool Play(const EffectPassInfo& info) override;
  /// Whether the unit is inside the circle around the current centre.
  bool IsInside(Affectable* unit) const;
  float GetRadius() const { return radius; }
  float GetRadiusSquared() const { return radiusSquared; }

 private:
  int32_t radiusRow;
  float radius = 0.0f;
  float radiusSquared = 0.0f;
};
