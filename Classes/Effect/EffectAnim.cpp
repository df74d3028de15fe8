/*
 * Shows an animation and then hands the chain on, at once or after a delay. UpdateOwnParam must
 * have run before preloading or playing, since it fills `anim`, which both test. A delayed play
 * keeps its record and timer in the node, and Step finishes it.
 */
#include "Effect/EffectAnim.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/AnimData.h"
#include "Data/DataRow.h"
#include "Data/MyAnimDataMgr.h"
#include "Mgr/MyItemMgr.h"

EffectAnim::EffectAnim(DataRow& row)
    : EffectKind(row),
      animId(static_cast<uint16_t>(row.GetInt(TableKey::SkillSet_Data1))),
      delay(static_cast<float>(row.GetDouble(TableKey::SkillSet_Data2))),
      scale(static_cast<float>(row.GetDouble(TableKey::SkillSet_Data3))),
      placement(row.GetInt(TableKey::SkillSet_Data4)) {}

void EffectAnim::UpdateOwnParam() {
  anim = MySingleton<MyAnimDataMgr>::GetInstance()->TryGetData(animId);
  // The lookup marks a missing row by id 0, not by null, so it is turned into null for the tests
  // in PreloadOwnItem and Play.
  if (anim->GetID() == 0) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "EffectAnim::UpdateParam can't find Anim %d", animId);
    anim = nullptr;
  }
}

void EffectAnim::PreloadOwnItem() {
  if (anim) MySingleton<MyItemMgr>::GetInstance()->PreloadAnim(anim);
}

void EffectAnim::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  visit.Reference(key, DataTarget::Anim, animId);
}

bool EffectAnim::Play(const EffectPassInfo& info) {
  const uint32_t mark = BeginPlay();
  if (!anim) {
    Done();
    return true;
  }
  engine::Node* parent = nullptr;
  engine::Vec2 position;
  if (placement == kOnTarget) {
    if (info.target)
      parent = info.target;
    else
      position = info.position;
  }
  MySingleton<MyItemMgr>::GetInstance()->LinkAnim(anim, parent, position, scale);
  if (delay <= 0.0f) {
    HandOn(info);
    // HandOn runs the rest of the chain, so the mark is checked to end this play only if it is
    // still the current one.
    if (IsPlaying(mark)) Done();
    return true;
  }
  // `info` does not outlive this call, so the node keeps its own copy for Step.
  passInfo = info;
  timer = delay;
  Wait();
  return true;
}

bool EffectAnim::Step(float dt) {
  timer -= dt;
  // A delay of 0.5 with steps of 0.2 leaves 0.3, then 0.1, and hands on at the third step.
  if (timer > 0.0f) return true;
  const uint32_t mark = BeginPlay();
  HandOn(passInfo);
  if (IsPlaying(mark)) Done();
  return false;
}
