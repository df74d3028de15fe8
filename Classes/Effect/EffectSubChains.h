// The two sub-chains a branching or repeating node owns (then and else, or body and condition),
// each cloned from an array of "SkillSetID" values of its row and null when the array is empty.
#pragma once

class DataRow;
class Effect;
class ReferenceVisitor;

class EffectSubChains {
 public:
  /// Clones both chains from the row's arrays `firstKey` and `secondKey`.
  EffectSubChains(DataRow& row, const char* firstKey, const char* secondKey);

  /// Replaces both chain pointers by deep clones of the chains they point to (a copied node shares
  /// its original's chains until then).
  void CloneDeep();
  /// Frees both chains.
  void DestroyDeep();
  /// Tells `visit` both chains, as held under `key`; neither needs a trigger at its head.
  void ForEachReference(ReferenceVisitor& visit, const char* key) const;
  void UpdateParam(bool first, bool second) const;
  void PreloadItem(bool first, bool second) const;

  Effect* first = nullptr;
  Effect* second = nullptr;
};
