/*
 * Keeps the chains to play on apart from the chains it owns. A copy points into the original's
 * chains, so the original has to outlive it unless CloneDeep gives the copy its own.
 */
#include "Effect/EffectSubChains.h"

#include "Base/MySingleton.h"
#include "Data/DataReference.h"
#include "Data/MyEffectDataMgr.h"
#include "Effect/Effect.h"

EffectSubChains::EffectSubChains(DataRow& row, const char* firstKey, const char* secondKey) {
  auto* effects = MySingleton<MyEffectDataMgr>::GetInstance();
  ownedFirst.reset(effects->CloneData(row, firstKey));
  ownedSecond.reset(effects->CloneData(row, secondKey));
  first = ownedFirst.get();
  second = ownedSecond.get();
}

EffectSubChains::EffectSubChains(const EffectSubChains& from) : first(from.first), second(from.second) {}

EffectSubChains& EffectSubChains::operator=(const EffectSubChains& from) {
  // Leaves the owned chains alone, since copies of this object may still point into them.
  first = from.first;
  second = from.second;
  return *this;
}

// Defined here, where Effect is a complete type, because unique_ptr needs that to delete it.
EffectSubChains::~EffectSubChains() = default;

void EffectSubChains::CloneDeep() {
  // Both clones are made before either owner is replaced: first may point into ownedFirst, which
  // the assignment frees, and a clone that throws leaves this object unchanged.
  std::unique_ptr<Effect> firstCopy(first ? first->DeepClone() : nullptr);
  std::unique_ptr<Effect> secondCopy(second ? second->DeepClone() : nullptr);
  ownedFirst = std::move(firstCopy);
  ownedSecond = std::move(secondCopy);
  first = ownedFirst.get();
  second = ownedSecond.get();
}

void EffectSubChains::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  visit.Chain(key, first, false);
  visit.Chain(key, second, false);
}

void EffectSubChains::UpdateParam(bool firstToo, bool secondToo) const {
  if (first && firstToo) first->UpdateParam();
  if (second && secondToo) second->UpdateParam();
}

void EffectSubChains::PreloadItem(bool firstToo, bool secondToo) const {
  if (first && firstToo) first->PreloadItem();
  if (second && secondToo) second->PreloadItem();
}
