// An item id with a count: one element of a list added to the bag in one step, or one bag entry.
#pragma once

#include "Keep/PropType.h"

struct PropNumberData {
  int32_t item = 0;
  int number = 0;
};
