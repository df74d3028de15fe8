// Item ids with fixed roles; every other id is an ordinary bag item.
#pragma once

#include <cstdint>

enum PropType : int32_t {
  PROP_MONEY = 1,
  PROP_DIAMOND = 2,
  PROP_ATTACK_MATERIAL_S = 3,
  PROP_ATTACK_MATERIAL_M = 4,
  PROP_ATTACK_MATERIAL_L = 5,
  PROP_HP_MATERIAL_S = 6,
  PROP_HP_MATERIAL_M = 7,
  PROP_HP_MATERIAL_L = 8,
  PROP_MONEY_DOUBLE_5 = 9,
  PROP_MONEY_DOUBLE_10 = 10,
  PROP_MONEY_DOUBLE_20 = 11,
  PROP_TBOX_DOUBLE_5 = 12,
  PROP_TBOX_DOUBLE_10 = 13,
  PROP_TBOX_DOUBLE_20 = 14,
  PROP_WASH_TALENT = 17,
  PROP_TBOX_KEY = 18,
};
