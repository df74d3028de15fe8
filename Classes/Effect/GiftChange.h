// What the four value gifts share: a target ("Gift_Data1": an intensify type kept to 16 bits, or a
// mask read as unsigned 32 bits) and an amount per level ("Gift_Data2"); playing hands the target and
// level x amount (saturated to 32 bits) to one change of the talent values.
#pragma once

#include <type_traits>

#include "Base/CoreConstants.h"
#include "Base/MySingleton.h"
#include "Data/DataRow.h"
#include "Effect/Gift.h"
#include "Keep/MyTalentKeep.h"

template <class Target, void (MyTalentKeep::*Change)(Target, int), int32_t Code>
class GiftChange : public Gift {
 public:
  static constexpr int32_t kType = Code;

  int32_t GetType() const override { return kType; }
  void Play(uint8_t level) const override {
    (MySingleton<MyTalentKeep>::GetInstance()->*Change)(target, Scale(level, amount));
  }

  /// An intensify target (not a mask) names a row of the intensify table, unless 0.
  void ForEachReference(ReferenceVisitor& visit) const override {
    if constexpr (!std::is_same_v<Target, uint32_t>) {
      if (target != 0) visit.Reference(TableKey::Gift_Data1, DataTarget::Intensify, target);
    }
  }

  Target GetTarget() const { return target; }
  int32_t GetAmount() const { return amount; }

 protected:
  explicit GiftChange(DataRow& row) : Gift(row), target(ReadTarget(row)), amount(row.GetInt(TableKey::Gift_Data2)) {}

 private:
  static Target ReadTarget(DataRow& row) {
    if constexpr (std::is_same_v<Target, uint32_t>) {
      return row.GetUint(TableKey::Gift_Data1);
    } else {
      return static_cast<Target>(row.GetInt(TableKey::Gift_Data1));
    }
  }

  Target target;
  int32_t amount;
};
