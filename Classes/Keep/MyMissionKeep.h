// The login missions ("h.bin"): for every dated login event that has paid at least once, how many
// of its rewards were claimed and when the last one was. Each lobby entry puts the next reward of
// every running event whose last claim lies on an earlier date into the gift box.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"
#include "Keep/OneMissionKeep.h"

class MyMissionKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MyMissionKeep";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// For every event of the table running at the clock's hour whose last claim lies on an earlier
  /// date, the first reward whose day number is above the claims so far goes into the gift box
  /// (one per event), the claim is counted and notice 8 raised. A reward the gift box refuses is
  /// not counted and raises nothing.
  void MissionCheck();
  /// {claims, last-claim stamp} of the event; {0, 0} when it never paid.
  std::pair<int32_t, uint32_t> GetMissionData(const std::string& id) const;
  /// Stores the event's claims and stamp, adding its record when it has none, and marks both writers.
  void SetMissionData(const std::string& id, int32_t claims, uint32_t stamp);

  /// Rebuilds the index from the stored records; a later record of an event replaces an earlier one.
  void InitMap();
  void CleanMap() { index.clear(); }

  int64_t GetCheckValue() override;

 protected:
  MyMissionKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  /// Every record is {"ID": text, "N": integer, "L": unsigned stamp}.
  bool CheckMembers(const rapidjson::Value& data) const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  rapidjson::Value* records = nullptr;
  std::map<std::string, OneMissionKeep> index;
};
