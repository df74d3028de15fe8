// The achievements and stage records ("j.bin"): a counter per progress type climbing the type's
// ladder of levels in "Data/Achievement.json" (a notice, the reminder and the platform achievement
// when a level is reached, its reward when the player takes it), the best star grade of every
// stage cleared (a character per stage: "/" not cleared, "0" to "3"), the skills learned on the
// first clears of stages 8 and 16, and the one-time reward for rating the game.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"
#include "Keep/OneyAchieveKeep.h"

class MyAchieveKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MyAchieveKeep";
  static constexpr int kRatingDiamonds = 30;

  void Create() override;
  void Load() override;
  /// Builds the index, adding a record for every table type not stored yet, and stores the check
  /// value without marking a writer.
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Adds `amount` to a type's counter (saturating at the 32-bit range), completing its level when
  /// the counter reaches the target. A negative amount is warning 1007 and false; 0 and untracked
  /// types change nothing and give true; false when the integrity test fails.
  bool AddValue(uint16_t type, int amount);
  /// Adds every positive amount of the map in ascending type order, saving once.
  bool AddValue(const std::map<uint16_t, int>& amounts);
  /// Completes a by-value level (types 3 and 25) when `value` equals its target exactly.
  bool SetValue(uint16_t type, int value);
  /// Records a won battle on `stage` with `stars`: the wins counter, the by-value stage levels and,
  /// when the grade improves, the stars counter and the stage's character; a first clear of stage
  /// 8 or 16 learns skill 3 or 4. Stage 0 and stars outside 0..3 are warning 1007 and false; false
  /// when the integrity test fails.
  bool SetStageRecord(uint16_t stage, int8_t stars);
  /// The best stars of a stage, -1 when it was not cleared (stage 0 and stages past the record too).
  int8_t GetStageRecord(uint16_t stage) const;
  uint16_t GetLastStage() const { return static_cast<uint16_t>(stageString.size()); }
  /// Pays the reward of a reached level and moves the type to its next level (reached at once when
  /// the counter is past its target too). False with nothing changed for an untracked type
  /// (warning 105), a level not reached (warning 111), a failed integrity test or a reward the bag
  /// refuses.
  bool GetReward(uint16_t type);
  OneyAchieveKeep* GetData(uint16_t type);
  size_t GetSize() const { return index.size(); }
  /// The n-th tracked type in ascending order; null past the last.
  OneyAchieveKeep* operator[](size_t n);
  /// Pays the rating reward (30 diamonds) once; false when it was given already, when the integrity
  /// test fails or when the wallet refuses the diamonds.
  bool SetScored();
  bool IsScored() const { return rank != nullptr; }

  void InitMap();
  void CleanMap() { index.clear(); }

  int64_t GetCheckValue() override;

 protected:
  MyAchieveKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  /// Records are [level id of a 16-bit type, integer counter]; the stage string holds only "/" and
  /// "0" to "3".
  bool CheckMembers(const rapidjson::Value& data) const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  /// Adds without the integrity test and without marking; false for an untracked type.
  bool _AddValue(uint16_t type, int amount);
  /// Completes by value without the test; false when nothing completed.
  bool _SetValue(uint16_t type, int value);
  /// The level is reached: notice 10, the reminder and the platform achievement (for type 5 the
  /// star counter grows by `starGain` instead).
  void Complete(const OneyAchieveKeep& entry, uint16_t type, int starGain, bool starSpecial);
  void InitValueCache();
  /// The stored "Stage" takes the run-time stage string.
  void StoreStage();

  rapidjson::Value* records = nullptr;
  rapidjson::Value* stage = nullptr;
  rapidjson::Value* rank = nullptr;
  std::string stageString;
  std::map<uint16_t, OneyAchieveKeep> index;
};
