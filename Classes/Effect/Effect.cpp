/*
 * Implements what effect nodes share: linking, copying and freeing a chain, walking it to resolve
 * parameters and preload, and moving play along it. Walks and play follow `next`, while
 * `ownedNext` only decides what is freed; SetNext sets both together. Play moves on either through
 * PlayNext, which runs the rest at once, or through PassOn, which leaves it in the slot installed
 * by LinkEffect.
 */
#include "Effect/Effect.h"

#include <utility>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/MyTalentKeep.h"
#include "Mgr/MyItemMgr.h"

Effect& Effect::operator=(const Effect& from) {
  next = from.next;
  passInfo = from.passInfo;
  origin = from.origin;
  return *this;
}

Effect::~Effect() {
  // Frees the rest of the chain node by node, so a long chain never recurses deeply.
  std::unique_ptr<Effect> rest = std::move(ownedNext);
  while (rest) rest = std::move(rest->ownedNext);
}

void Effect::SetNext(std::unique_ptr<Effect> rest) {
  ownedNext = std::move(rest);
  next = ownedNext.get();
}

namespace {
// Where PassOn leaves the rest of the chain; null means no slot is installed, and PassOn then
// plays directly.
Effect::PassedOn* passedOn = nullptr;
}  // namespace

Effect* Effect::DeepClone() const {
  std::unique_ptr<Effect> head(CloneNode());
  Effect* tail = head.get();
  // Follows `next` of the source nodes, so a pooled copy that owns nothing can be cloned too. Each
  // clone may still point into the source chain until SetNext gives it its own successor.
  for (const Effect* node = next; node; node = node->next) {
    tail->SetNext(std::unique_ptr<Effect>(node->CloneNode()));
    tail = tail->next;
  }
  tail->SetNext(nullptr);
  return head.release();
}

void Effect::UpdateParam() {
  for (Effect* node = this; node; node = node->next) node->UpdateOwnParam();
}

void Effect::PreloadItem() {
  for (Effect* node = this; node; node = node->next) node->PreloadOwnItem();
}

void Effect::ForEachReference(ReferenceVisitor&, const char*) const {}

bool Effect::Check(const EffectPassInfo&) {
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_OVERRIDDEN, "Effect::Check unsupport");
  return false;
}

int32_t Effect::Resolve(int32_t rowValue) {
  return MySingleton<MyTalentKeep>::GetInstance()->GetIntensifyValue(rowValue);
}

int16_t Effect::ResolveCount(int32_t rowValue) {
  // Only a 0 written in the row means unlimited; an intensify type whose current value is 0 gives
  // a count of 0.
  return rowValue == 0 ? kUnlimited : static_cast<int16_t>(Resolve(rowValue));
}

// A row value of -5000 is the literal 5000 and gives 0.5.
float Effect::ResolveFraction(int32_t rowValue) { return static_cast<float>(Resolve(rowValue) / 10000.0); }

float Effect::ResolveDuration(int32_t rowValue) {
  return rowValue == 0 ? kUnlimitedTime : ResolveFraction(rowValue);
}

void Effect::RefuseCopy(const Effect* from) const {
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "Effect::Copy type %d from type %d refused",
                                            static_cast<int>(GetType()),
                                            from ? static_cast<int>(from->GetType()) : 0);
}

bool Effect::PlayNext(const EffectPassInfo& record) const {
  if (next) MySingleton<MyItemMgr>::GetInstance()->LinkEffect(next, record);
  return true;
}

bool Effect::PassOn(const EffectPassInfo& record) const {
  if (!next) return true;
  // Without a slot nobody would pick the rest up later, so it is played here.
  if (!passedOn) return PlayNext(record);
  passedOn->node = next;
  // The record is copied because the caller's one is valid only during Play. A second PassOn
  // before the slot is emptied would overwrite the first.
  passedOn->record = record;
  return true;
}

Effect::PassedOn* Effect::ExchangePassedOn(PassedOn* slot) { return std::exchange(passedOn, slot); }

bool Effect::HasUnits(const EffectPassInfo& record, bool source, bool target) const {
  // The source is tested first, so when both units are needed and missing only the source is
  // named.
  const char* missing = source && !record.source ? "source" : target && !record.target ? "target" : nullptr;
  if (!missing) return true;
  if (!MySingleton<MyItemMgr>::GetInstance()->IsFirstReport(origin, missing)) return false;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "Effect type %d played without a %s, skipped",
                                            static_cast<int>(GetType()), missing);
  return false;
}
