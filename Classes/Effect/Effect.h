// One node of a skill's effect chain, built from one row of "Data/SkillSet.json". A chain owns its
// nodes through `next`; conditions and repeats also own the sub-chains they hold. Numbers of a row
// marked resolved are re-read from the talent values at every battle start (UpdateParam).
#pragma once

#include <cstdint>

#include "Data/DataReference.h"

#include "Effect/EffectPassInfo.h"
#include "Effect/EffectType.h"

class DataRow;

class Effect {
 public:
  Effect(const Effect&) = default;
  Effect& operator=(const Effect&) = default;
  /// Frees this node only, never its next node or its sub-chains.
  virtual ~Effect() = default;

  /// A node of the same class with the same parameters, next pointer and sub-chain pointers.
  virtual Effect* Clone() const = 0;
  /// A new chain: a clone of this node (its sub-chains cloned deep) followed by a deep clone of the
  /// rest of the chain.
  virtual Effect* DeepClone() const;
  /// Takes the next pointer and the parameters of `from`, a node of the same class; a node of
  /// another class is refused with warning 1007 and changes nothing.
  virtual void Copy(Effect* from) = 0;
  /// Frees the rest of the chain and the sub-chains, then this node.
  virtual void DeepDestroy();
  virtual EffectType GetType() const = 0;
  virtual bool IsNeedClone() const { return false; }
  /// Resolves this node's parameters from the talent values, then the rest of the chain.
  virtual void UpdateParam();
  /// Prepares the pooled items this node needs, then the rest of the chain.
  virtual void PreloadItem();
  /// Does the node's work and hands the chain on. Kinds whose play is not built yet report warning
  /// 1004 and answer false.
  virtual bool Play(const EffectPassInfo& info);
  /// Tells `visit` every row of another table this node names and every sub-chain it holds, as held
  /// under the row member `key`; the rest of the chain is not visited. A node naming nothing tells
  /// nothing.
  virtual void ForEachReference(ReferenceVisitor& visit, const char* key) const;
  /// Answered by conditions only: warning 1004 "Effect::Check unsupport" and false.
  virtual bool Check(const EffectPassInfo& info);

  void SetNext(Effect* effect) { next = effect; }
  Effect* GetNext() const { return next; }

  /// The unlimited mark of durations and counts.
  static constexpr int16_t kUnlimited = -1024;
  static constexpr float kUnlimitedTime = -1024.0f;

 protected:
  /// The row constructor of a kind that reads no key: a node without next.
  explicit Effect(DataRow&) {}

  /// A row value: v > 0 names an intensify type and gives its current value; v <= 0 is the literal -v.
  static int32_t Resolve(int32_t rowValue);
  /// A count: 0 is unlimited (-1024), any other value is resolved and kept to 16 bits.
  static int16_t ResolveCount(int32_t rowValue);
  /// A resolved value in ten-thousandths as a fraction: 15000 gives 1.5 (a rate, or seconds).
  static float ResolveFraction(int32_t rowValue);
  /// A duration: 0 is unlimited (-1024.0), any other value is resolved, in seconds.
  static float ResolveDuration(int32_t rowValue);
  /// Refusal of Copy from a node of another class: warning 1007.
  void RefuseCopy(const Effect* from) const;

  Effect* next = nullptr;
  EffectPassInfo passInfo;
};
