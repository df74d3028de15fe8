/*
 * Raises a skill kind's working levels through the talent keep, in 8-bit arithmetic.
 */
#include "Effect/Gift_SkillEnhance.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Keep/MyTalentKeep.h"

Gift_SkillEnhance::Gift_SkillEnhance(DataRow& row)
    : Gift(row),
      skillKind(static_cast<uint16_t>(row.GetInt(TableKey::Gift_Data1))),
      levels(static_cast<uint8_t>(row.GetInt(TableKey::Gift_Data2))) {}

void Gift_SkillEnhance::Play(uint8_t level) const {
  // The product is formed as int, then cut to 8 bits: 100 x 3 = 300 becomes 44.
  MySingleton<MyTalentKeep>::GetInstance()->_SkillEnhance(skillKind, static_cast<uint8_t>(level * levels));
}

void Gift_SkillEnhance::ForEachReference(ReferenceVisitor& visit) const {
  // Reported even for kind 0, unlike the intensify targets of GiftChange.
  visit.Reference(TableKey::Gift_Data1, DataTarget::Skill, skillKind);
}
