// Adds level x amount to the added part of one intensify type.
#pragma once

#include "Effect/GiftChange.h"

class Gift_DataChange final : public GiftChange<uint16_t, &MyTalentKeep::_DataChange, 1> {
 public:
  explicit Gift_DataChange(DataRow& row) : GiftChange(row) {}
};
