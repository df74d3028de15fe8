// Branches on a talent tag: the then-chain when the tag "SkillSet_Data1" (used as written) is set,
// the else-chain otherwise. The tag is read at battle start.
#pragma once

#include "Effect/EffectCondition.h"
#include "Effect/EffectKind.h"

class EffectCondition_Tag final : public EffectKind<EffectCondition_Tag, EffectCondition, EFFECT_CONDITION_TAG> {
 public:
  explicit EffectCondition_Tag(DataRow& row);

  /// Reads the tag, then resolves only the branch it selects.
  void UpdateOwnParam() override;
  /// The branch the tag selects.
  void PreloadOwnItem() override;
  /// The then-chain when the tag was set at battle start, else the else-chain; then the rest.
  bool Play(const EffectPassInfo& info) override;
  /// False without the tag, else the rest of the chain's answer.
  bool Check(const EffectPassInfo& info) override;
  uint16_t GetTagID() const { return tagId; }
  bool IsTagPresent() const { return tagPresent; }

 private:
  uint16_t tagId;
  bool tagPresent = false;
};
