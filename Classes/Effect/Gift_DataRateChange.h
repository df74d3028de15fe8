// Adds level x rate (ten-thousandths) to the rate of one intensify type.
#pragma once

#include "Effect/GiftChange.h"

class Gift_DataRateChange final : public GiftChange<uint16_t, &MyTalentKeep::_DataRateChange, 3> {
 public:
  explicit Gift_DataRateChange(DataRow& row) : GiftChange(row) {}
};
