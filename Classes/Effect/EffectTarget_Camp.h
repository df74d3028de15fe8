// What the unit-choosing selections share besides the count: the camp mask "SkillSet_Data2", used as
// written; a unit is a candidate when its camp shares a bit with it.
#pragma once

#include "Effect/EffectTarget.h"

class EffectTarget_Camp : public EffectTarget {
 public:
  int32_t GetCampMask() const { return campMask; }

 protected:
  explicit EffectTarget_Camp(DataRow& row);

 private:
  int32_t campMask;
};
