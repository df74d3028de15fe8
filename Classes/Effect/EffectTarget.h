// What the four target selections share: the count "SkillSet_Data1" (0: every target, held as
// -1024; otherwise resolved and kept to 16 bits).
#pragma once

#include "Effect/Effect.h"

class EffectTarget : public Effect {
 public:
  void UpdateOwnParam() override;
  int16_t GetCount() const { return count; }

 protected:
  explicit EffectTarget(DataRow& row);

 private:
  int32_t countRow;
  int16_t count = 0;
};
