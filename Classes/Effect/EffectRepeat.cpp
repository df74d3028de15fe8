/*
 * Plays the body from Step, which Play calls once itself and which runs later only if that first
 * call left the repeat going. The steps share the stored record, the timer and the remaining
 * count, so Play sets these before it calls Step.
 */
#include "Effect/EffectRepeat.h"

#include "Base/Common.h"
#include "Mgr/MyItemMgr.h"
#include "Data/DataRow.h"

EffectRepeat::EffectRepeat(DataRow& row)
    : EffectKind(row),
      firstDelayRow(row.GetInt(TableKey::SkillSet_Data1)),
      intervalRow(row.GetInt(TableKey::SkillSet_Data2)),
      countRow(row.GetInt(TableKey::SkillSet_Data3)),
      chains(row, TableKey::SkillSet_Data4, TableKey::SkillSet_Data5) {
  if (!chains.GetFirst()) MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "EffectRepeat unspport result is empty");
}

Effect* EffectRepeat::CloneNode() const {
  auto* copy = static_cast<EffectRepeat*>(Clone());
  copy->chains.CloneDeep();
  return copy;
}

void EffectRepeat::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  chains.ForEachReference(visit, key);
}


void EffectRepeat::UpdateOwnParam() {
  firstDelay = ResolveFraction(firstDelayRow);
  interval = ResolveFraction(intervalRow);
  count = ResolveCount(countRow);
  chains.UpdateParam(true, true);
}

void EffectRepeat::PreloadOwnItem() {
  chains.PreloadItem(true, false);
}

bool EffectRepeat::Play(const EffectPassInfo& info) {
  BeginPlay();
  passInfo = info;
  timer = firstDelay;
  remaining = count;
  if (Step(0.0f)) Wait();
  HandOn(info);
  return true;
}

bool EffectRepeat::Step(float dt) {
  Effect* condition = GetCondition();
  if (condition && !condition->Check(passInfo)) {
    Done();
    return false;
  }
  timer -= dt;
  if (timer > 0.0f) return true;
  // Takes a mark before the body runs: if it no longer holds afterwards, the timer and the count
  // are left alone.
  const uint32_t mark = BeginPlay();
  if (Effect* body = GetBody()) {
    // The body gets a local copy, so a change to passInfo during its play can't alter the record
    // it works from.
    const EffectPassInfo record = passInfo;
    MySingleton<MyItemMgr>::GetInstance()->LinkEffect(body, record);
  }
  if (!IsPlaying(mark)) return false;
  // Adding instead of assigning keeps the overshoot: a timer of -0.02 and an interval of 0.5 give
  // 0.48, so late frames don't add up.
  timer += interval;
  if (count == kUnlimited) return true;
  --remaining;
  if (remaining >= 1) return true;
  Done();
  return false;
}
