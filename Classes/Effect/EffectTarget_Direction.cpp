/*
 * Walks a point along the pass direction by moving the position in passInfo, playing the chain at
 * each stop. UpdateOwnParam must have set the step, which starts at 0.
 */
#include "Effect/EffectTarget_Direction.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Mgr/MyScreenMgr.h"
#include "Data/DataRow.h"

EffectTarget_Direction::EffectTarget_Direction(DataRow& row)
    : EffectKind(row), stepRow(row.GetInt(TableKey::SkillSet_Data2)) {}

void EffectTarget_Direction::UpdateOwnParam() {
  step = static_cast<int16_t>(Resolve(stepRow));
  EffectTarget::UpdateOwnParam();
}

bool EffectTarget_Direction::Play(const EffectPassInfo& info) {
  passInfo = info;
  passInfo.target = nullptr;
  // Read from info, because the target in passInfo has just been cleared.
  if (info.target) passInfo.position = info.target->getPosition();
  const int16_t count = GetCount();
  if (count != kUnlimited && count <= 0) return true;
  const engine::Vec2 stride = info.direction.normalized() * static_cast<float>(step);
  const MyScreenMgr* screen = MySingleton<MyScreenMgr>::GetInstance();
  const engine::Vec2 lb = screen->GetWorkAnchor_LB();
  const engine::Vec2 rt = screen->GetWorkAnchor_RT();
  for (int played = 1;; ++played) {
    PlayNext(passInfo);
    // A zero stride would never leave the work area, so an unlimited count must stop here.
    if (count == kUnlimited ? stride.isZero() : played >= count) break;
    passInfo.position += stride;
    const engine::Vec2& p = passInfo.position;
    // Tested only after a move, so the start point is played even outside the area; a point on the
    // border counts as outside.
    if (p.x <= lb.x || p.x >= rt.x || p.y <= lb.y || p.y >= rt.y) break;
  }
  return true;
}
