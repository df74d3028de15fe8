// Plays a body chain on a timer: first after the delay "SkillSet_Data1", then every interval
// "SkillSet_Data2" (both resolved, in seconds), for the count "SkillSet_Data3" (0: unlimited) or while
// the condition chain holds. The body ("SkillSet_Data4") and the condition ("SkillSet_Data5") are
// owned by the node and may name only rows earlier in the table.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectSubChains.h"
#include "Effect/ReusableEffect.h"

class EffectRepeat final : public EffectKind<EffectRepeat, ReusableEffect, EFFECT_REPEAT> {
 public:
  /// An empty body is warning 1011 "EffectRepeat unspport result is empty"; the node still stands.
  explicit EffectRepeat(DataRow& row);

  Effect* CloneNode() const override;
  void ForEachReference(ReferenceVisitor& visit, const char* key) const override;
  /// Resolves the delays and the count, then the body and the condition.
  void UpdateOwnParam() override;
  /// Prepares the body.
  void PreloadOwnItem() override;

  /// Runs the first step at once (a first delay of 0 fires the body inside the play), then waits on
  /// the record's target, or on the frame clock without one, unless that step ended it; hands the
  /// incoming record on right away. True.
  bool Play(const EffectPassInfo& info) override;
  /// Ends the repeat when the condition fails; otherwise counts down and, when the timer has run
  /// out, plays the body once and adds the interval. False, after Done, when the count is used up
  /// or the condition failed, and when the body's play ended the repeat (its target died).
  bool Step(float dt) override;

  Effect* GetBody() const { return chains.GetFirst(); }
  Effect* GetCondition() const { return chains.GetSecond(); }
  float GetFirstDelay() const { return firstDelay; }
  float GetInterval() const { return interval; }
  int16_t GetCount() const { return count; }

 private:
  int32_t firstDelayRow;
  int32_t intervalRow;
  int32_t countRow;
  EffectSubChains chains;
  float firstDelay = 0.0f;
  float interval = 0.0f;
  int16_t count = 0;
  float timer = 0.0f;
  int16_t remaining = 0;
};
