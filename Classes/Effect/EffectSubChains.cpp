#include "Effect/EffectSubChains.h"

#include "Base/MySingleton.h"
#include "Data/DataReference.h"
#include "Data/MyEffectDataMgr.h"
#include "Effect/Effect.h"

EffectSubChains::EffectSubChains(DataRow& row, const char* firstKey, const char* secondKey) {
  auto* effects = MySingleton<MyEffectDataMgr>::GetInstance();
  first = effects->CloneData(row, firstKey);
  second = effects->CloneData(row, secondKey);
}

void EffectSubChains::CloneDeep() {
  first = first ? first->DeepClone() : nullptr;
  second = second ? second->DeepClone() : nullptr;
}

void EffectSubChains::DestroyDeep() {
  if (first) first->DeepDestroy();
  if (second) second->DeepDestroy();
  first = nullptr;
  second = nullptr;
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
