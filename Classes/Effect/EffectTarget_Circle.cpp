/*
 * Tests camp units against a circle and plays the chain for those inside. UpdateOwnParam has to
 * run before Play, since both radius values start at 0. Play then fixes the centre and lets
 * PlayCandidates call IsInside for each candidate.
 */
#include "Effect/EffectTarget_Circle.h"

#include <cmath>

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"

EffectTarget_Circle::EffectTarget_Circle(DataRow& row)
    : EffectKind(row), radiusRow(row.GetInt(TableKey::SkillSet_Data3)) {}

void EffectTarget_Circle::UpdateOwnParam() {
  radius = static_cast<float>(Resolve(radiusRow));
  radiusSquared = radius * radius;
  EffectTarget::UpdateOwnParam();
}

bool EffectTarget_Circle::IsInside(Affectable* unit) const {
  const engine::Vec2 d = unit->getPosition() - passInfo.position;
  if (!unit->IsBoxShape()) {
    const float reach = radius + unit->GetHalfWidth();
    return d.lengthSquared() <= reach * reach;
  }
  // ex and ey tell how far the centre lies outside the box on each axis, negative when within.
  // With radius 5 and half sizes 10, an offset of (14, 14) gives 4 and 4: each passes alone, but
  // 16 + 16 = 32 exceeds 25, so the corner is out.
  const float ex = std::fabs(d.x) - unit->GetHalfWidth();
  const float ey = std::fabs(d.y) - unit->GetHalfHeight();
  if (ex > radius || ey > radius) return false;
  return !(ex > 0.0f && ey > 0.0f && ex * ex + ey * ey > radiusSquared);
}

bool EffectTarget_Circle::Play(const EffectPassInfo& info) {
  if (!BeginSelection(info)) return true;
  const int played = PlayCandidates(GetCount(), static_cast<bool (EffectTarget_Camp::*)(Affectable*) const>(
                                                    &EffectTarget_Circle::IsInside));
  if (GetCount() == 1 && played == 1 && passInfo.source) passInfo.source->SetAttackTarget(passInfo.target);
  return true;
}
