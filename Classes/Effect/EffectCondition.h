// What the two conditions share: the then-chain "SkillSet_Data2" and the else-chain
// "SkillSet_Data3", owned by the node; the chains may name only rows earlier in the table.
#pragma once

#include "Effect/Effect.h"
#include "Effect/EffectSubChains.h"

class EffectCondition : public Effect {
 public:
  Effect* CloneNode() const override;
  void ForEachReference(ReferenceVisitor& visit, const char* key) const override;

  Effect* GetThenChain() const { return branches.GetFirst(); }
  Effect* GetElseChain() const { return branches.GetSecond(); }

 protected:
  explicit EffectCondition(DataRow& row);

  /// Plays the then-chain or the else-chain, when present, to its end, then the rest of the chain,
  /// both with the incoming record; true.
  bool PlayBranch(bool takeThen, const EffectPassInfo& info) const;
  /// The answer of a condition whose own test passed: the rest of the chain's Check, or true at
  /// the chain's end.
  bool CheckRest(const EffectPassInfo& info) const;

  EffectSubChains branches;
};
