/*
 * Gives the selections their shared steps: BeginSelection stores the record and centre in
 * passInfo, and PlayCandidates and PlayFor then work from it. BeginSelection must return true
 * first, or the centre is stale. Each play overwrites the target and direction in passInfo but
 * leaves the centre.
 */
#include "Effect/EffectTarget_Camp.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"
#include "Mgr/MyItemMgr.h"

EffectTarget_Camp::EffectTarget_Camp(DataRow& row)
    : EffectTarget(row), campMask(row.GetInt(TableKey::SkillSet_Data2)) {}

bool EffectTarget_Camp::BeginSelection(const EffectPassInfo& info) {
  passInfo = info;
  if (info.position.isZero()) {
    if (!HasUnits(info, true, false)) return false;
    passInfo.position = info.source->getPosition();
  }
  return true;
}

const std::vector<Affectable*>& EffectTarget_Camp::Units() const {
  return MySingleton<MyItemMgr>::GetInstance()->GeAffectableList();
}

bool EffectTarget_Camp::IsCandidate(Affectable* unit) const { return unit && !unit->IsNotInCamp(campMask); }

void EffectTarget_Camp::PlayFor(Affectable* unit) {
  passInfo.target = unit;
  passInfo.direction = unit->getPosition() - passInfo.position;
  PlayNext(passInfo);
}

int EffectTarget_Camp::PlayCandidates(int limit, bool (EffectTarget_Camp::*accept)(Affectable*) const) {
  const std::vector<Affectable*>& units = Units();
  const size_t size = units.size();
  int played = 0;
  // The second bound keeps the index valid should a played chain shorten the list.
  for (size_t i = 0; i < size && i < units.size(); ++i) {
    Affectable* unit = units[i];
    if (!IsCandidate(unit) || !(this->*accept)(unit)) continue;
    PlayFor(unit);
    ++played;
    // Limit 2 stops after the second play (2 - 2 = 0); limit 0 stops after the first (0 - 1 = -1).
    if (limit != kUnlimited && limit - played <= 0) break;
  }
  return played;
}
