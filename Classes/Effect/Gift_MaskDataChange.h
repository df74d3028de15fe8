// Adds level x amount to the added part of every intensify type whose mask shares a bit with the gift's mask.
#pragma once

#include "Effect/GiftChange.h"

class Gift_MaskDataChange final : public GiftChange<uint32_t, &MyTalentKeep::_MaskDataChange, 2> {
 public:
  explicit Gift_MaskDataChange(DataRow& row) : GiftChange(row) {}
};
