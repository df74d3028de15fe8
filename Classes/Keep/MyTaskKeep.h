// The daily tasks ("k.bin"): once per calendar day of the keep clock the tasks of earlier days are
// dropped and a fresh set is drawn from "Data/Mission.json" (up to three rewarding money and three
// rewarding diamonds, none twice); battles feed progress counters, a task reaching its target is
// done (a notice and the achievement reminder), and claiming a done task pays its reward.
#pragma once

#include <cstdint>
#include <map>

#include "Base/DateStamp.h"
#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"
#include "Keep/OneyTaskKeep.h"

class MyTaskKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MyTaskKeep";

  void Create() override;
  void Load() override;
  /// Builds the index and runs the daily refresh, marking the local writer when it ran.
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Adds `value` to every open task counting `type`, after the daily refresh. A negative value is
  /// warning 1007 and false; 0 is true and runs nothing; false when the integrity test fails.
  bool AddValue(uint16_t type, int32_t value);
  /// The same for every positive value of the map, in ascending type order, saving once.
  bool AddValue(const std::map<uint16_t, int32_t>& values);
  /// The daily refresh, saved when it ran; false when the integrity test fails.
  bool Refresh();
  /// Pays a done task's reward and then marks it rewarded. False, with the task left as it was, for
  /// a task not indexed (warning 105), one not done (warning 111), a failed integrity test or a
  /// reward the bag refuses.
  bool GetReward(uint16_t id);
  const OneyTaskKeep* GetData(uint16_t id) const;
  /// The n-th task in ascending id; null past the last.
  const OneyTaskKeep* operator[](uint16_t n) const;
  uint16_t GetSize() const { return static_cast<uint16_t>(index.size()); }
  uint32_t GetNextDay() const { return ndc->GetUint(); }

  /// The daily refresh: from the day in "NDC" on, the earlier days' tasks go, the day's are drawn
  /// and "NDC" becomes the next day. True when it ran.
  bool UpdateTask();
  void DeleteOutDateTask(DateStamp today);
  /// Draws the day's tasks of each reward type, leaving out tasks already stored.
  void AddDailyTask(DateStamp today);
  /// Adds to the open tasks counting `type` without test, refresh or save; true when one counted.
  bool _AddValue(uint16_t type, int32_t value);

  /// Indexes every stored task whose id the table knows (warning 105 for the others).
  void InitMap();
  void CleanMap() { index.clear(); }

  int64_t GetCheckValue() override;

 protected:
  MyTaskKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  /// Rows are [16-bit id, progress, unsigned day stamp, state 0..2] with distinct ids.
  bool CheckMembers(const rapidjson::Value& data) const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  /// Points every index entry at its stored row again, after rows were added or removed.
  void Repoint();
  /// Stores the check value and marks both writers when `changed`.
  void SaveIf(bool changed);

  rapidjson::Value* data = nullptr;
  rapidjson::Value* ndc = nullptr;
  std::map<uint16_t, OneyTaskKeep> index;
};
