/*
 * Takes a creation from its row to a running life and times the end of it. SetUpNode enters the
 * unit as source in passInfo and Reset enters it as target, so both must have run before a passive
 * chain is linked with that record. Reset also refills lifeTime, which Outlived counts down from
 * then on.
 */
#include "Battle/CreationCore.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Battle/Affectable.h"
#include "Battle/BattleBody.h"
#include "Data/CreationData.h"
#include "Effect/Effect.h"
#include "Mgr/MyItemMgr.h"

namespace {
MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
}  // namespace

void CreationCore::SetUpNode(Affectable* unit, int tag, int zOrder) {
  unit->setTag(tag);
  unit->setLocalZOrder(zOrder);
  unit->setAnchorPoint({0.5f, 0.5f});
  passInfo.source = unit;
}

void CreationCore::LoadResource(engine::Node* unit, std::function<void()> finish) {
  role.Load(unit, data->SkillRes_Path, std::move(finish));
}

void CreationCore::AddPhysicsBody(engine::Node* unit) const {
  unit->setPhysicsBody(
      MakeBattleBox(data->size, engine::kPhysicsMaterialDefault, true, data->SkillRes_I, data->SkillRes_Atk, 0));
}

void CreationCore::Reset(Affectable* unit, const char* owner, std::initializer_list<TriggerSlot> slots) {
  EnableBody(unit, true);
  lifeTime = data->lifetime;
  // Emptied before the chains are sorted, so a chain kept from the previous life neither lingers
  // nor sets off the duplicate warning below.
  for (const TriggerSlot& slot : slots) *slot.chain = nullptr;
  passInfo.target = unit;
  for (const auto& chain : data->chains) {
    if (!chain) continue;
    const int type = chain->GetType();
    const TriggerSlot* kept = nullptr;
    for (const TriggerSlot& slot : slots)
      if (slot.trigger == type) kept = &slot;
    // The chain's head only selects the slot; what the slot receives is the effect after it.
    if (kept) {
      if (*kept->chain)
        debug()->Warn(RESULT_DATA_TABLE, "%s::SetData %d unsupport multi %s effect %d", owner, data->SkillResID,
                      kept->name, type);
      *kept->chain = chain->GetNext();
    } else if (type == EFFECT_TRIGGER_PASSIVE) {
      MySingleton<MyItemMgr>::GetInstance()->LinkEffect(chain->GetNext(), passInfo);
    } else {
      debug()->Warn(RESULT_DATA_TABLE, "%s::SetData unsupport effect %d", owner, type);
    }
  }
}

void CreationCore::PreloadItem() const {
  for (const auto& chain : data->chains)
    if (chain) chain->PreloadItem();
}

bool CreationCore::Outlived(float dt) {
  // The unlimited value is compared exactly, so it must be tested before any subtraction. A
  // limited lifetime of 1.0 stepped by 0.5 runs out on the second call, when it reaches 0.
  if (lifeTime == kUnlimitedTime) return false;
  lifeTime -= dt;
  return lifeTime <= 0.0f;
}

Affectable* CreationCore::Creator(const char* what, const char* why) const {
  if (creater == nullptr) debug()->Warn(RESULT_DATA_TABLE, "%s %d has no creator%s", what, data->SkillResID, why);
  return creater;
}
