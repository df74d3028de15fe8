/*
 * Fixes the velocity and the timer once per play, in Prepare; Drive only applies them.
 */
#include "Effect/EffectState_Gravity.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"

EffectState_Gravity::EffectState_Gravity(DataRow& row)
    : EffectKind(row), speedRow(row.GetInt(TableKey::SkillSet_Data2)) {}

void EffectState_Gravity::UpdateOwnParam() {
  speedFactor = -static_cast<float>(Resolve(speedRow));
  EffectState::UpdateOwnParam();
}

void EffectState_Gravity::Prepare() {
  velocity = passInfo.direction.normalized() * speedFactor;
  timer = GetDuration();
  // Only a negative factor pulls; leaving here at 0 also keeps the division below from dividing by
  // 0.
  if (speedFactor >= 0.0f) return;
  // The selection's centre is the record's position: the drag ends there.
  const float reach = passInfo.position.distance(passInfo.target->getPosition()) / -speedFactor;
  // A distance of 100 at speed 50 takes 2 seconds: a duration of 5 is cut to 2, one of 1 stays,
  // and the unlimited -1024 stays too.
  if (!(GetDuration() > reach)) return;
  timer = reach;
}

void EffectState_Gravity::Drive(float dt) { passInfo.target->Push(velocity * dt); }
