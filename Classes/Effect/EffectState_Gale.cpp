/*
 * Resolves the speed into an upward velocity and pushes by it on each step: 200 units per second
 * over 0.05 seconds pushes by (0, 10).
 */
#include "Effect/EffectState_Gale.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"

EffectState_Gale::EffectState_Gale(DataRow& row) : EffectKind(row), speedRow(row.GetInt(TableKey::SkillSet_Data2)) {}

void EffectState_Gale::UpdateOwnParam() {
  velocity = engine::Vec2(0.0f, static_cast<float>(Resolve(speedRow)));
  EffectState::UpdateOwnParam();
}

void EffectState_Gale::Drive(float dt) { passInfo.target->Push(velocity * dt); }
