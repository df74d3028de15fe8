// Adds level x rate (ten-thousandths) to the rate of every intensify type whose mask shares a bit with the gift's mask.
#pragma once

#include "Effect/GiftChange.h"

class Gift_MaskDataRateChange final : public GiftChange<uint32_t, &MyTalentKeep::_MaskDataRateChange, 4> {
 public:
  explicit Gift_MaskDataRateChange(DataRow& row) : GiftChange(row) {}
};
