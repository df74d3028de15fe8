// One talent gift, a row of "Data/Gift.json": a small change of the talent values that a talent
// plays at its level. Gifts are immutable after loading; the gift table owns them.
#pragma once

#include <cstdint>

#include "Data/DataReference.h"

class DataRow;

class Gift {
 public:
  Gift(const Gift&) = delete;
  Gift& operator=(const Gift&) = delete;
  virtual ~Gift() = default;

  /// The "Gift_Type" code of the class.
  virtual int32_t GetType() const = 0;
  virtual void Play(uint8_t level) const = 0;
  /// Tells `visit` every row of another table the gift names; a gift of talent values names none.
  virtual void ForEachReference(ReferenceVisitor& visit) const { (void)visit; }

  uint16_t GetID() const { return giftId; }

 protected:
  explicit Gift(DataRow& row);

  /// level x amount, computed in 64 bits and saturated to the signed 32-bit range.
  static int32_t Scale(uint8_t level, int32_t amount);

 private:
  uint16_t giftId;
};
