// The last phase of loading the tables: once every table is read and bound, the references between
// them are checked as a whole. Every row and effect tells what it names (ForEachReference); each
// name of a row another table lacks is warning 1011 "DataCheck <table> row <key> key <member> names
// <what> <id>, which <other table> lacks". The checks no reference expresses (a chain's head, a box
// type's weights, a talent group, a wave no monster of which exists, an unreachable achievement
// level) follow. Nothing is changed.
#pragma once

#include <cstdint>
#include <string>

#include "Data/DataReference.h"

class DataCheck : private ReferenceVisitor {
 public:
  /// Checks every table; returns the number of problems reported.
  static uint32_t Run();

 private:
  DataCheck() = default;

  /// Checks the references of every row of the table `Mgr`.
  template <class Mgr>
  void CheckRows();
  void CheckGifts();
  void CheckRewards();
  void CheckPetGroups();
  void CheckStages();
  void CheckAchievements();

  /// Reports `id` when the `target` table lacks it; the row being checked is `table` row `row`.
  void Reference(const char* key, DataTarget target, int64_t id) override;
  /// Checks the chain's head, then the references of each of its nodes, sub-chains included.
  void Chain(const char* key, const Effect* chain, bool needTrigger) override;
  void Report(const char* key, const std::string& problem);
  void Begin(const char* tablePath, const std::string& rowKey);

  const char* table = "";
  std::string row;
  uint32_t problems = 0;
};
