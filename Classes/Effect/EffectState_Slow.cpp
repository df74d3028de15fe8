/*
 * Multiplies the target's speed by the rate and later by its inverse: a rate of 0.5 is undone by
 * 2.
 */
#include "Effect/EffectState_Slow.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectState_Slow::EffectState_Slow(DataRow& row) : EffectKind(row), rateRow(row.GetInt(TableKey::SkillSet_Data2)) {}

void EffectState_Slow::UpdateOwnParam() {
  rate = ResolveFraction(rateRow);
  if (rate == 0.0f)
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "EffectState_Slow::UpdateParam rate %d is 0, no slowing",
                                              rateRow);
  EffectState::UpdateOwnParam();
}

// Tests the rate first, so a state of rate 0 doesn't go on to the base class's check for a target.
bool EffectState_Slow::CanPlay(const EffectPassInfo& info) const { return rate != 0.0f && EffectState::CanPlay(info); }
