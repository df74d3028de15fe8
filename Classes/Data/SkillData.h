// One row of "Data/Skill.json": a skill kind with its texts, its combination code, its cool-down
// and the effect chain it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Data/DataReference.h"
#include "Effect/Effect.h"

class DataRow;

struct SkillData {
  SkillData() = default;
  /// Clones the chain of "Skill_Set" from the effect templates; the cool-down starts switched off.
  explicit SkillData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  SkillData(const SkillData&) = delete;
  SkillData& operator=(const SkillData&) = delete;
  /// Frees the chain.
  ~SkillData();
  uint16_t GetKey() const { return Skill_Kind; }

  /// Cool-down from the talent values ("Skill_CD" 0: switched off), then the chain's parameters.
  void UpdateParam();
  /// Has the chain prepare its pooled items.
  void PreloadItem();

  uint16_t Skill_Kind = 0;
  /// Intensify id of the cool-down in ten-thousandths of a second; 0: none.
  int32_t Skill_CD = 0;
  /// The element digits of a combination skill in pick order (132: 1, 3, 2); 0: none.
  uint32_t Skill_Element = 0;
  /// Ten-thousandths of a second from the start animation to the end animation.
  uint32_t Skill_AnimTime = 0;
  /// Seconds; -1024.0 while switched off.
  float coolDown = 0.0f;
  /// Head of the owned chain; null for none.
  std::unique_ptr<Effect> effect;
  int32_t Skill_Type = 0;
  std::string Skill_Title;
  /// A format with one floating-point conversion.
  std::string Skill_Exp;
  std::string Skill_StartAnim;
  std::string Skill_EndAnim;
};
