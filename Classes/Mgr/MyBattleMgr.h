// Battle bookkeeping: the stage chosen for the next battle, the start of a fight, every kill, flight,
// orb and skill use a battle reports, the outcome (decided only while the battle runs, state 4),
// the stars, the money and the counters paid into the keeps at once, and the treasure box that
// killing the bonus runner wins. A battle's data lives from Fight until the scene after the
// battle is initialised, so the result screen reads it throughout.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "Base/RecvSceneChange.h"
#include "Base/Singletonable.h"
#include "Battle/ElementType.h"

struct SkillData;
struct StageData;
class BattleScene;

/// The payload of "eBattleInfoChange".
struct BattleInfo {
  /// Monsters killed, bosses and the bonus runner included.
  uint16_t killMonster = 0;
  /// Money dropped by the killed monsters.
  int32_t dropMoney = 0;
};

class MyBattleMgr : public Singletonable, public RecvSceneChange {
 public:
  static constexpr const char* kName = "MyBattleMgr";
  /// `star` while not computed.
  static constexpr uint8_t kNoStar = 255;
  /// Slots of the per-type counters.
  static constexpr size_t kTypeSlots = 6;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;
  /// A scene initialised right after a battle scene clears the battle's data.
  void OnEventSceneChange(engine::EventCustom* event) override;

  // --- stage choice and start ---------------------------------------------------------------------
  /// Chooses the stage of the next battle by its LevelID; an id the table lacks is warning 105 from
  /// the table and then refused as below. Returns whether the stage was taken.
  bool SetStage(uint16_t levelId);
  /// A null row or one of id 0 is warning 1007 "MyBattleMgr::SetStage poStageData_ is wrong" and
  /// keeps the previous stage (false).
  bool SetStage(const StageData* stage);
  /// The stage after the chosen one; without a stage warning 111 "MyBattleMgr::Start poStageData_
  /// is null".
  void SetNextStage();
  /// Consumes the double-reward buff battles, rolls the bonus runner, refreshes the talent-scaled
  /// skill and creation values and replaces the running scene with the battle. Without a stage
  /// warning 1007 "MyBattleMgr::Start poStageData_ is null" and nothing happens.
  void Fight();
  const StageData* GetStage() const { return poStageData_; }
  /// Whether the table holds the stage after the chosen one (false on the last stage).
  bool HasNextStage() const;
  uint16_t GetStageLevel() const;
  uint16_t GetStageStep() const;

  // --- reports from the battle --------------------------------------------------------------------
  void AddLeftMonsterNumber() { ++monstersLeft; }
  /// One kill: counted, its money dropped, broadcast, and the win decided once spawning has ended
  /// and the field is empty. A kill without a killing skill (the dead line, a monster's shot) skips
  /// only the per-skill counters; a skill type outside the counters is warning 1011 and skipped.
  /// Once the battle is decided a kill only leaves the field: the counters and the money stay as
  /// the outcome settled and paid them, and nothing is broadcast.
  void AddMonsterKilled(const SkillData* skill, int32_t money);
  /// As AddMonsterKilled, and one boss more.
  void AddBossKilled(const SkillData* skill, int32_t money);
  /// The bonus runner escaped: one monster less, then the same win test (no broadcast).
  void AddMonsterFlee();
  void AddSkillUseRecord(const SkillData* skill);
  /// An orb dropped into the stock / spent; a type outside the counters is warning 1011.
  void AddElementGet(ElementType type);
  void AddElementUse(ElementType type);
  /// The outcome, only in state 4 and only once a battle (else warning 111 with the state and
  /// nothing changes, also after a pause and resume in the decided battle): the result paid, then
  /// state 5.
  void SetPlayerWin();
  void SetMonsterWin();
  void GetTBox() { tboxGet = true; }
  /// Opens the won treasure box; without one warning 111 "MyBattleMgr::GetTBoxReward don't have
  /// TBox" and nothing.
  void GetTBoxReward();

  /// The running battle's layer, set by Fight; cleared with the battle's data.
  BattleScene* GetBattleScene() const { return battleScene; }

  // --- queries ------------------------------------------------------------------------------------
  bool IsTBoxShow() const { return tboxShow; }
  bool IsTBoxGet() const { return tboxGet; }
  bool IsPlayerWin() const { return playerWin; }
  bool IsMonsterWin() const { return monsterWin; }
  bool IsDecided() const { return playerWin || monsterWin; }
  bool IsMoneyDouble() const { return moneyDouble; }
  bool IsTBoxDouble() const { return tboxDouble; }
  uint8_t GetStar() const { return star; }
  uint16_t GetKillMonster() const { return battleInfo.killMonster; }
  int32_t GetDropMoney() const { return battleInfo.dropMoney; }
  int32_t GetBaseMoney() const { return baseMoney; }
  int32_t GetStarMoney() const { return starMoney; }
  int32_t GetBuffMoney() const { return buffMoney; }
  /// The dropped money the outcome paid: kills after it still count in GetDropMoney, unpaid.
  int32_t GetPaidDropMoney() const { return paidDropMoney; }
  /// The player line's percent when the battle was decided, from which the stars were set; 0 before.
  float GetResultPercent() const { return resultPercent; }
  uint16_t GetMonstersLeft() const { return monstersLeft; }
  uint16_t GetBossKills() const { return bossKills; }
  const BattleInfo& GetBattleInfo() const { return battleInfo; }

  /// Clears everything of one battle; the stage stays chosen.
  void InitData();

 protected:
  MyBattleMgr();

 private:
  void Kill(const SkillData* skill, int32_t money, bool boss);
  void WinTest();
  /// Stars, money, the counters into the keeps.
  void Result();
  /// The slot of the counters, or -1 after warning 1011 naming the caller.
  static int Slot(int value, const char* caller);

  bool playerWin = false;
  bool monsterWin = false;
  bool moneyDouble = false;
  bool tboxDouble = false;
  bool tboxShow = false;
  bool tboxGet = false;
  uint8_t star = kNoStar;
  uint16_t monstersLeft = 0;
  uint16_t bossKills = 0;
  int32_t baseMoney = 0;
  int32_t starMoney = 0;
  int32_t buffMoney = 0;
  int32_t paidDropMoney = 0;
  float resultPercent = 0.0f;
  std::array<uint16_t, kTypeSlots> killsByType{};
  std::array<uint16_t, kTypeSlots> elementUse{};
  std::array<uint16_t, kTypeSlots> elementGet{};
  std::map<uint16_t, uint16_t> skillUses;
  std::map<uint16_t, uint16_t> skillKills;
  const StageData* poStageData_ = nullptr;
  BattleScene* battleScene = nullptr;
  BattleInfo battleInfo;
};
