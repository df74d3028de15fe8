// The skill keep ("d.bin"): the learned level of every skill kind as a level string, learning and
// upgrading skills, and a skill's working level (its learned level plus the extra levels that talent
// gifts grant). Every learn and upgrade sends "eSkillUp", which rebuilds the talent keep's values.
#pragma once

#include <cstdint>

#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"
#include "Keep/LevelString.h"

struct SkillLevelData;

class MySkillKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MySkillKeep";
  static constexpr uint8_t kMaxLevel = 30;
  /// The highest kind a level key (kind * 100 + level) can name without leaving 16 bits.
  static constexpr uint16_t kMaxKind = 654;
  /// The highest level a level key can hold without reaching into the next kind's keys.
  static constexpr uint8_t kMaxKeyLevel = 99;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  /// Writes what is pending, then frees the level string.
  void Destroy() override;

  /// The learned level: 0 for kind 0 or a kind beyond the level string.
  uint8_t operator[](uint16_t kind) const { return levels.GetLevel(kind); }
  /// Learns an unlearned kind at level 1, raises the notice of notify row 19 with the skill's title
  /// and sends "eSkillUp". Refused with warning 1007 and false for kind 0, a learned kind or a kind
  /// above 654; false when the integrity test fails.
  bool LearnSkill(uint16_t kind);
  /// Raises a learned kind below level 30 by one level for the money and diamonds of its current
  /// level's row, then sends "eSkillUp". Refused with warning 1007 and false, with nothing paid, for
  /// kind 0, level 0 or 30, a missing price row or too little money or diamonds; false when the
  /// integrity test of this keep or of the player keep fails.
  bool UpgradeSkill(uint16_t kind);
  /// Whether UpgradeSkill would pass its checks (the integrity tests aside).
  bool IsSkillUpgradable(uint16_t kind) const;
  /// The working level: the learned level plus the talent enhancements, in 8 bits; kinds 1 to 4 do
  /// not work before they are learned. Clamped to the highest level the level table has for the
  /// kind (99 when it has none), so the level key never names another kind's row; 0 for kinds
  /// above 654.
  uint8_t GetSkillWorkLv(uint16_t kind) const;
  /// kind * 100 + the working level: the level table's key of the working level.
  uint16_t GetSkillWorkID(uint16_t kind) const;

  int64_t GetCheckValue() override;

 protected:
  MySkillKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  enum class Upgrade { Allowed, NoKind, NotAllowed, NoPrice, NoMoney };

  /// Why an upgrade of `kind` is refused, or Allowed with its price row in `price`.
  Upgrade CheckUpgrade(uint16_t kind, const SkillLevelData** price) const;
  /// The highest level of `kind` in the level table, 0 when it has none.
  static uint8_t GetHighestTableLevel(uint16_t kind);
  void SendSkillUp(uint16_t kind);

  rapidjson::Value* data = nullptr;
  LevelString levels{'`', kMaxKind};
};
