// Sets the talent tag "Gift_Data1" that tag conditions ask for, whatever the level.
#pragma once

#include "Effect/Gift.h"

class Gift_SetFlag final : public Gift {
 public:
  static constexpr int32_t kType = 5;

  explicit Gift_SetFlag(DataRow& row);

  int32_t GetType() const override { return kType; }
  void Play(uint8_t level) const override;

  uint16_t GetTag() const { return tag; }

 private:
  uint16_t tag;
};
