// One tracked achievement type of the achievement index: whether its current level is reached and
// unrewarded, the level's row (null past the last level) and references to the type's stored
// record [type * 100 + level, counter].
#pragma once

#include <rapidjson/document.h>

struct AchieveData;

struct OneyAchieveKeep {
  /// The type has no further level: nothing completes any more.
  bool IsMax() const { return row == nullptr; }

  bool done = false;
  const AchieveData* row = nullptr;
  rapidjson::Value* id = nullptr;
  rapidjson::Value* counter = nullptr;
};
