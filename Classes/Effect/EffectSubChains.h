// The two sub-chains a branching or repeating node owns (then and else, or body and condition),
// each cloned from an array of "SkillSetID" values of its row and null when the array is empty. A
// copy of the node (a pooled copy) plays on the same chains without owning them.
#pragma once

#include <memory>

class DataRow;
class Effect;
class ReferenceVisitor;

class EffectSubChains {
 public:
  /// Clones both chains from the row's arrays `firstKey` and `secondKey`.
  EffectSubChains(DataRow& row, const char* firstKey, const char* secondKey);
  /// Plays on the chains of `from`, owning neither.
  EffectSubChains(const EffectSubChains& from);
  /// Plays on the chains of `from`; chains this one owns stay owned and are freed with it.
  EffectSubChains& operator=(const EffectSubChains& from);
  ~EffectSubChains();

  /// Owns deep clones of the chains played so far (a copied node shares its original's chains until
  /// then), and plays on them.
  void CloneDeep();
  /// Tells `visit` both chains, as held under `key`; neither needs a trigger at its head.
  void ForEachReference(ReferenceVisitor& visit, const char* key) const;
  void UpdateParam(bool first, bool second) const;
  void PreloadItem(bool first, bool second) const;

  Effect* GetFirst() const { return first; }
  Effect* GetSecond() const { return second; }

 private:
  std::unique_ptr<Effect> ownedFirst;
  std::unique_ptr<Effect> ownedSecond;
  Effect* first = nullptr;
  Effect* second = nullptr;
};
