// Pulls the pass record's target back along the pass direction by the distance "SkillSet_Data1",
// resolved: after a selection, toward the selection's centre.
#pragma once

#include "Effect/EffectKind.h"

class EffectResult_Cluster final : public EffectKind<EffectResult_Cluster, Effect, EFFECT_RESULT_CLUSTER> {
 public:
  explicit EffectResult_Cluster(DataRow& row);

  void UpdateOwnParam() override;
  /// Pushes the target (needed: otherwise warning 1011 and no push) along the record's direction,
  /// normalised, times the pull factor; then hands the incoming record on.
  bool Play(const EffectPassInfo& info) override;
  /// Minus the resolved distance.
  float GetPullFactor() const { return pullFactor; }

 private:
  int32_t distanceRow;
  float pullFactor = 0.0f;
};
