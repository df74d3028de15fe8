/*
 * Gets and deals the damage through two member pointers that the derived class hands to the
 * constructor, so one Play serves each element. The rate is 0 until UpdateOwnParam has run.
 */
#include "Effect/EffectResult_ElementAttack.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"

EffectResult_ElementAttack::EffectResult_ElementAttack(DataRow& row, MakeDamage makeDamage, TakeDamage takeDamage)
    : Effect(row), rateRow(row.GetInt(TableKey::SkillSet_Data1)), make(makeDamage), take(takeDamage) {}

void EffectResult_ElementAttack::UpdateOwnParam() {
  rate = ResolveFraction(rateRow);
}

bool EffectResult_ElementAttack::Play(const EffectPassInfo& info) {
  if (HasUnits(info, true, true)) {
    const int made = (info.source->*make)(info.target);
    // Truncates toward zero: 7 made at a rate of 1.5 is 10.5, dealt as 10.
    const int damage = static_cast<int>(static_cast<float>(made) * rate);
    (info.target->*take)(info, damage);
  }
  return PassOn(info);
}
