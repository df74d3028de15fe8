/*
 * Runs a timed condition through hooks: Play stores the record and calls CanPlay, Prepare and
 * Apply in that order, Step calls Drive, and Done calls Undo.
 */
#include "Effect/EffectState.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"

EffectState::EffectState(DataRow& row) : ReusableEffect(row), durationRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectState::UpdateOwnParam() {
  duration = ResolveDuration(durationRow);
}

bool EffectState::Play(const EffectPassInfo& info) {
  BeginPlay();
  passInfo = info;
  if (!CanPlay(info)) {
    // Frees the node without Done, whose Undo would take back a condition that was never applied.
    SetUse(false);
  } else {
    Prepare();
    if (Apply(*passInfo.target))
      passInfo.target->BindReusableEffect(this);
    else
      Done();
  }
  HandOn(info);
  return true;
}

void EffectState::Done() {
  if (passInfo.target) Undo(*passInfo.target);
  ReusableEffect::Done();
}

bool EffectState::Step(float dt) {
  // Drives before the timer is tested, so the last step still moves the target.
  Drive(dt);
  if (duration == kUnlimitedTime) return true;
  timer -= dt;
  if (timer > 0.0f) return true;
  Done();
  return false;
}
