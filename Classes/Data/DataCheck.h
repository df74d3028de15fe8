// The last phase of loading the tables: once every table is read and linked, the references
// between them are checked as a whole. Every broken one is warning 1011 naming the table, the row
// (by its key) and the key that holds the reference; nothing is changed.
#pragma once

#include <cstdint>
#include <string>

class Effect;

class DataCheck {
 public:
  /// Checks every table; returns the number of broken references reported.
  static uint32_t Run();

 private:
  explicit DataCheck() = default;

  void CheckTalents();
  void CheckGifts();
  void CheckSkills();
  void CheckSkillLevels();
  void CheckCreations();
  void CheckPets();
  void CheckMonsters();
  void CheckStages();
  void CheckRewards();
  void CheckAchievements();
  /// A chain owned by `table` row `row` under `key`: its head is a trigger when `needTrigger`, and
  /// every creation, animation and sound its nodes name (sub-chains included) exists.
  void CheckChain(const Effect* chain, const char* table, int64_t row, const char* key, bool needTrigger);
  void CheckNode(const Effect* node, const char* table, int64_t row, const char* key);
  void CheckItem(int32_t item, const char* table, const std::string& row, const char* key);
  void Report(const char* table, int64_t row, const char* key, const std::string& problem);
  void Report(const char* table, const std::string& row, const char* key, const std::string& problem);

  uint32_t problems = 0;
};
