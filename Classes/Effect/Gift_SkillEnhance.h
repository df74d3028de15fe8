// Adds (level x "Gift_Data2") modulo 256 working levels to the skill kind "Gift_Data1".
#pragma once

#include "Effect/Gift.h"

class Gift_SkillEnhance final : public Gift {
 public:
  static constexpr int32_t kType = 6;

  explicit Gift_SkillEnhance(DataRow& row);

  int32_t GetType() const override { return kType; }
  void Play(uint8_t level) const override;
  void ForEachReference(ReferenceVisitor& visit) const override;

  uint16_t GetSkillKind() const { return skillKind; }
  uint8_t GetLevels() const { return levels; }

 private:
  uint16_t skillKind;
  uint8_t levels;
};
