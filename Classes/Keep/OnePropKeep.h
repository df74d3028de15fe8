// One bag entry of the item keep's index: the item's table row and the count element of its saved
// row. PropIndex points the count again after every change that adds or removes saved rows.
#pragma once

#include <rapidjson/document.h>

struct PropData;

struct OnePropKeep {
  const PropData* row = nullptr;
  rapidjson::Value* count = nullptr;
};
