// One node of a skill's effect chain, built from one row of "Data/SkillSet.json". A node of a chain
// owns the rest of it; conditions and repeats also own the sub-chains they hold. A pooled copy of a
// node (Clone) owns nothing: it plays on the chain of the node it was copied from. Numbers of a row
// marked resolved are re-read from the talent values at every battle start (UpdateParam).
#pragma once

#include <cstdint>
#include <memory>

#include "Data/DataReference.h"

#include "Effect/EffectPassInfo.h"
#include "Effect/EffectType.h"

class DataRow;

class Effect {
 public:
  /// A copy that plays on the rest of the chain of `from` without owning it.
  Effect(const Effect& from) : passInfo(from.passInfo), next(from.next), origin(from.origin) {}
  /// Takes the parameters of `from` and plays on its rest of the chain; meant for pooled copies, which
  /// own no chain (what a node owns stays owned by it and is freed with it).
  Effect& operator=(const Effect& from);
  /// Frees this node and what it owns: the rest of its chain and its sub-chains.
  virtual ~Effect();

  /// A node of the same class with the same parameters, playing on the same next node and
  /// sub-chains, owning none of them (a pooled copy).
  virtual Effect* Clone() const = 0;
  /// A new chain, owned by the caller: a clone of this node (its sub-chains cloned deep) owning a
  /// deep clone of the rest of the chain, built node by node.
  Effect* DeepClone() const;
  /// Takes the next node and the parameters of `from`, a node of the same class; a node of another
  /// class is refused with warning 1007 and changes nothing.
  virtual void Copy(Effect* from) = 0;
  /// Frees this node, the rest of its chain and its sub-chains (delete does the same).
  void DeepDestroy() { delete this; }
  virtual EffectType GetType() const = 0;
  virtual bool IsNeedClone() const { return false; }
  /// Resolves the parameters of every node of the chain from the talent values, head first, walking
  /// the chain node by node.
  void UpdateParam();
  /// Prepares the pooled items every node of the chain needs, head first, node by node.
  void PreloadItem();
  /// Does the node's work and hands the chain on, depth first: the rest of the chain has run when
  /// it returns. True except for a slide trigger without a swipe. `info` is valid only during the
  /// call.
  virtual bool Play(const EffectPassInfo& info) = 0;
  /// Tells `visit` every row of another table this node names and every sub-chain it holds, as held
  /// under the row member `key`; the rest of the chain is not visited. A node naming nothing tells
  /// nothing.
  virtual void ForEachReference(ReferenceVisitor& visit, const char* key) const;
  /// Answered by conditions only: warning 1004 "Effect::Check unsupport" and false.
  virtual bool Check(const EffectPassInfo& info);

  /// Makes `rest` the rest of the chain, owned by this node; what it owned before is freed.
  void SetNext(std::unique_ptr<Effect> rest);
  Effect* GetNext() const { return next; }

  /// The unlimited mark of durations and counts.
  static constexpr int16_t kUnlimited = -1024;
  static constexpr float kUnlimitedTime = -1024.0f;

 protected:
  /// The row constructor of a kind that reads no key: a node without next.
  explicit Effect(DataRow&) {}

  /// A clone of this node alone (Clone), owning deep clones of the sub-chains it holds.
  virtual Effect* CloneNode() const { return Clone(); }
  /// Resolves this node's own parameters (its sub-chains included); the rest of the chain is not
  /// touched.
  virtual void UpdateOwnParam() {}
  /// Prepares the pooled items this node and its sub-chains need; the rest of the chain is not touched.
  virtual void PreloadOwnItem() {}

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
  /// Plays the rest of the chain, when there is one, with `record`, before returning; true. For a
  /// node that plays the rest several times or has work left after it.
  bool PlayNext(const EffectPassInfo& record) const;
  /// Hands the rest of the chain on with `record` as the node's last act of Play: the LinkEffect
  /// that played this node plays it once Play has returned, so a long chain never deepens the
  /// stack. At most once per Play; true. Outside a LinkEffect it plays the rest at once (PlayNext).
  bool PassOn(const EffectPassInfo& record) const;
  /// Whether the record holds the units this node's work needs; when it does not, the caller skips
  /// its own work, after warning 1011 naming the node and the missing unit the first time in the
  /// battle that this node (or a copy of it) lacks it.
  bool HasUnits(const EffectPassInfo& record, bool source, bool target) const;

  EffectPassInfo passInfo;

 public:
  /// The rest of a chain handed on by PassOn, waiting for the LinkEffect that played its node.
  struct PassedOn {
    Effect* node = nullptr;
    EffectPassInfo record;
  };
  /// Makes `slot` where PassOn leaves the rest of the chain from now on; the slot it replaces.
  /// LinkEffect installs its own slot around each node it plays and puts the outer one back.
  static PassedOn* ExchangePassedOn(PassedOn* slot);

 private:
  /// The rest of the chain this node owns; null in a pooled copy.
  std::unique_ptr<Effect> ownedNext;
  /// The rest of the chain played: ownedNext's node, or the node a pooled copy was copied from.
  Effect* next = nullptr;
  /// The table's node this one was copied from, itself for a node built from a row: the identity
  /// under which its reports are given once. Never dereferenced.
  const Effect* origin = this;
};
