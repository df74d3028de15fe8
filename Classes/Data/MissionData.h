// One row of "Data/Event.json": a dated login-reward event and its awards, keyed by its text id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/DataReference.h"
#include "Data/MissionStageData.h"

class DataRow;

struct MissionData {
  MissionData() = default;
  /// Each award is an array of at least three integers [day, item, count]; a shorter one or a
  /// non-integer element is warning 1011 and the award is left out.
  explicit MissionData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  const std::string& GetKey() const { return id; }

  /// First and last hour of the event, inclusive, as DateStamps.
  uint32_t start = 0;
  uint32_t end = 0;
  std::string id;
  /// A format with one integer conversion, the award's day number.
  std::string explanation;
  std::string name;
  std::vector<MissionStageData> awards;
};
