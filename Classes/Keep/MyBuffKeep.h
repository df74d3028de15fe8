// The battle buffs ("g.bin"): the battles still to be fought with doubled stage money ("RMD") and
// with a doubled treasure-drop chance ("TDD"). Buff items from the bag add battles; every battle
// start consumes one of each buff that has any left.
#pragma once

#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"

class MyBuffKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MyBuffKeep";
  /// The most battles a buff holds: a stored count outside 0..kMaxBattles is refused as a damaged
  /// save (or a bad server text), and additions stop there.
  static constexpr int kMaxBattles = 99999;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  int GetRewoardMoneyDoubleTimes() const { return moneyDouble->GetInt(); }
  int GetTBoxDropDoubleTimes() const { return tboxDouble->GetInt(); }
  /// Consumes one battle; false without a message when none is left, false when the integrity test
  /// fails.
  bool _UseRewoardMoneyDouble();
  bool _UseTBoxDropDouble();
  /// Adds `n` battles, at most up to kMaxBattles, and has the lobby shell (UI index 7) refresh its
  /// buff list; 0 does nothing and returns true. False, with nothing changed, when the integrity test
  /// fails or a negative `n` would leave fewer than 0 (warning 1007).
  bool _AddRewoardMoneyDoubleTimes(int n);
  bool _AddTBoxDropDoubleTimes(int n);

  int64_t GetCheckValue() override;

 protected:
  MyBuffKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  /// Both counts within 0..kMaxBattles.
  bool CheckMembers(const rapidjson::Value& data) const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  void InitValueCache();
  bool UseOne(rapidjson::Value* battles);
  bool AddBattles(rapidjson::Value* battles, int n, const char* operation);

  rapidjson::Value* moneyDouble = nullptr;
  rapidjson::Value* tboxDouble = nullptr;
};
