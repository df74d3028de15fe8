/*
 * Carries one battle from the choice of a stage to its payout. SetStage picks the row, Fight rolls
 * the bonuses and puts the battle scene up, and the battle's kills, escapes, elements and skill
 * uses then pile up in the members. The last kill or escape leads through WinTest to SetPlayerWin,
 * while SetMonsterWin ends a lost battle; both run Result, which pays the money and hands the
 * counters to the achievement and task keeps. GetTBoxReward is a separate step with its own flag.
 * The tallies live until the scene after the battle initialises.
 */
#include "Mgr/MyBattleMgr.h"

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Battle/MyPlayerBlood.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MyTreasureDataMgr.h"
#include "Data/SkillData.h"
#include "Data/StageData.h"
#include "Data/TreasureData.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MyTaskKeep.h"
#include "Keep/PropNumberData.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/SceneChangeData.h"
#include "Scene/BattleScene.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace {
MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

// Counter ids of the result map.
constexpr uint16_t kProgressKills = 1;
constexpr uint16_t kProgressBossKills = 2;
constexpr uint16_t kProgressMoney = 6;
constexpr uint16_t kProgressWin = 7;
constexpr uint16_t kProgressTBox = 8;
constexpr uint16_t kProgressElementUse = 10;
constexpr uint16_t kProgressElementGet = 15;
constexpr uint16_t kProgressKillsType5 = 20;
constexpr uint16_t kProgressKillsType1 = 21;
// The skill kind is added to this base and the next: kind 7 reports its uses under 1007 and its
// kills under 2007.
constexpr uint16_t kProgressSkillUse = 1000;
constexpr uint16_t kProgressSkillKill = 2000;
constexpr int kResultUIIndex = 6;
}  // namespace

MyBattleMgr::MyBattleMgr() {
  InitData();
  RegistEventSceneChange();
}

void MyBattleMgr::Create() { TraceStep(kName, "Create"); }

void MyBattleMgr::Load() { TraceStep(kName, "Load"); }

void MyBattleMgr::Bind() { TraceStep(kName, "Bind"); }

void MyBattleMgr::Start() { TraceStep(kName, "Start"); }

void MyBattleMgr::Destroy() {
  TraceStep(kName, "Destroy");
  // The chosen stage is a row of the stage table, which goes with the tables: a restart chooses again.
  InitData();
  poStageData_ = nullptr;
}

void MyBattleMgr::OnEventSceneChange(engine::EventCustom* event) {
  const auto* data = static_cast<const SceneChangeData*>(event->getUserData());
  // Fight clears no tallies, so this reset on leaving a battle is what gives the next one a fresh
  // start.
  if (data && data->phase == 0 && data->previous == Scene_Battle) InitData();
}

// poStageData_ is left alone, so the chosen stage outlives a battle and SetNextStage can count on
// from it; Destroy clears it separately.
void MyBattleMgr::InitData() {
  battleScene = nullptr;
  playerWin = monsterWin = moneyDouble = tboxDouble = tboxShow = tboxGet = false;
  star = kNoStar;
  monstersLeft = bossKills = 0;
  killsByType.fill(0);
  elementUse.fill(0);
  elementGet.fill(0);
  battleInfo = BattleInfo{};
  baseMoney = starMoney = buffMoney = paidDropMoney = 0;
  resultPercent = 0.0f;
  skillUses.clear();
  skillKills.clear();
}

// --- stage choice and start ---------------------------------------------------------------------------

bool MyBattleMgr::SetStage(uint16_t levelId) {
  return SetStage(MySingleton<MyStageDataMgr>::GetInstance()->GetData(levelId));
}

bool MyBattleMgr::SetStage(const StageData* stage) {
  if (stage == nullptr || stage->id == 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyBattleMgr::SetStage poStageData_ is wrong");
    return false;
  }
  poStageData_ = stage;
  return true;
}

void MyBattleMgr::SetNextStage() {
  if (poStageData_ == nullptr) {
    debug()->Warn(RESULT_BAD_STATE, "MyBattleMgr::Start poStageData_ is null");
    return;
  }
  SetStage(static_cast<uint16_t>(poStageData_->id + 1));
}

bool MyBattleMgr::HasNextStage() const {
  // 65535 is ruled out first, since one more would wrap to 0 in the 16-bit id.
  if (poStageData_ == nullptr || poStageData_->id == 0xFFFF) return false;
  const StageData* next =
      MySingleton<MyStageDataMgr>::GetInstance()->TryGetData(static_cast<uint16_t>(poStageData_->id + 1));
  return next != nullptr && next->id != 0;
}

uint16_t MyBattleMgr::GetStageLevel() const { return poStageData_ ? poStageData_->chapter : 0; }

uint16_t MyBattleMgr::GetStageStep() const { return poStageData_ ? poStageData_->step : 0; }

void MyBattleMgr::Fight() {
  if (poStageData_ == nullptr) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyBattleMgr::Start poStageData_ is null");
    return;
  }
  moneyDouble = MySingleton<MyBuffKeep>::GetInstance()->_UseRewoardMoneyDouble();
  tboxDouble = MySingleton<MyBuffKeep>::GetInstance()->_UseTBoxDropDouble();
  // The chance counts in ten-thousandths: 1500 wins on remainders below 1500, doubled on those
  // below 3000, and from 10000 up the box always shows.
  const int32_t rate = tboxDouble ? 2 * poStageData_->bonusChance : poStageData_->bonusChance;
  tboxShow = NextRandom() % 10000 < rate;
  MySingleton<MySkillDataMgr>::GetInstance()->UpdateParam();
  MySingleton<MyCreationDataMgr>::GetInstance()->UpdateParam();
  BattleScene* layer = nullptr;
  engine::Scene* scene = BattleScene::CreateScene(poStageData_, layer);
  battleScene = layer;
  engine::Director::getInstance()->replaceScene(scene);
}

// --- reports ------------------------------------------------------------------------------------------

int MyBattleMgr::Slot(int value, const char* caller) {
  // The value indexes the per-type arrays; -1 tells the caller to skip its per-type count, so the
  // result must be tested before the cast to size_t.
  if (value >= 0 && value < static_cast<int>(kTypeSlots)) return value;
  debug()->Warn(RESULT_DATA_TABLE, "MyBattleMgr::%s type %d out of range", caller, value);
  return -1;
}

void MyBattleMgr::AddMonsterKilled(const SkillData* skill, int32_t money) { Kill(skill, money, false); }

void MyBattleMgr::AddBossKilled(const SkillData* skill, int32_t money) { Kill(skill, money, true); }

void MyBattleMgr::Kill(const SkillData* skill, int32_t money, bool boss) {
  if (IsDecided()) {  // the result is settled and paid: a unit that falls after it counts for nothing
    // Still counted down, but without WinTest, so a late kill cannot reach the payout again.
    --monstersLeft;
    return;
  }
  ++battleInfo.killMonster;
  if (boss) ++bossKills;
  if (skill) {
    ++skillKills[skill->Skill_Kind];
    const int slot = Slot(skill->Skill_Type, "AddMonsterKilled");
    if (slot >= 0) ++killsByType[static_cast<size_t>(slot)];
  }
  battleInfo.dropMoney += money;
  // Everything the kill adds must be in place before WinTest, which may run Result at once and pay
  // out dropMoney; money added later would go unpaid.
  --monstersLeft;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventBattleInfoChange, &battleInfo);
  WinTest();
}

void MyBattleMgr::AddMonsterFlee() {
  --monstersLeft;
  WinTest();
}

void MyBattleMgr::WinTest() {
  // While the scene still creates monsters, 0 left may be just a gap before the next one.
  if (monstersLeft == 0 && battleScene != nullptr && !battleScene->IsMonsterCreating()) SetPlayerWin();
}

void MyBattleMgr::AddSkillUseRecord(const SkillData* skill) {
  if (skill) ++skillUses[skill->Skill_Kind];
}

void MyBattleMgr::AddElementGet(ElementType type) {
  const int slot = Slot(type, "AddElementGet");
  if (slot < 0) return;
  ++elementGet[static_cast<size_t>(slot)];
  // Slot 0 holds the sum over the types: in a fresh battle, three pickups of type 2 leave slots 2
  // and 0 at 3, which Result reports under 17 and 15.
  ++elementGet[0];
}

void MyBattleMgr::AddElementUse(ElementType type) {
  const int slot = Slot(type, "AddElementUse");
  if (slot < 0) return;
  ++elementUse[static_cast<size_t>(slot)];
  ++elementUse[0];
}

// --- outcome ------------------------------------------------------------------------------------------

void MyBattleMgr::SetPlayerWin() {
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  // Refusing a second outcome keeps Result, and with it the payout, to once per battle.
  if (!states->IsGameStart() || IsDecided()) {
    debug()->Warn(RESULT_BAD_STATE, "MyBattleMgr::SetPlayerWin now is %d", states->GetGameState());
    return;
  }
  playerWin = true;
  monsterWin = false;
  // Result reads playerWin, so the flags come first; the state changes last, when stars and money
  // are settled.
  Result();
  states->ChangGameState(GameState_Over);
}

void MyBattleMgr::SetMonsterWin() {
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  if (!states->IsGameStart() || IsDecided()) {
    debug()->Warn(RESULT_BAD_STATE, "MyBattleMgr::SetMonsterWin now is %d", states->GetGameState());
    return;
  }
  playerWin = false;
  monsterWin = true;
  Result();
  states->ChangGameState(GameState_Over);
}

void MyBattleMgr::Result() {
  const float p = MySingleton<MyPlayerBlood>::GetInstance()->GetPercent();
  resultPercent = p;
  if (playerWin && poStageData_) {
    baseMoney = poStageData_->money;
    // Bounds belong to the higher grade, so exactly 60 percent is two stars. Fractions of the
    // bonus are cut off: a base of 333 gives 166 at two stars and 66 at one.
    if (p >= 90.0f) {
      star = 3;
      starMoney = baseMoney;
    } else if (p >= 60.0f) {
      star = 2;
      starMoney = static_cast<int32_t>(static_cast<float>(baseMoney) * 0.5f);
    } else if (p >= 25.0f) {
      star = 1;
      starMoney = static_cast<int32_t>(static_cast<float>(baseMoney) * 0.2f);
    } else {
      star = 0;
    }
    // The buff doubles the base and not the star bonus: base 1000 at 70 percent with 40 dropped
    // pays 40 + 1000 + 500 + 1000 = 2540.
    if (moneyDouble) buffMoney = baseMoney;
  }
  paidDropMoney = battleInfo.dropMoney;
  const int32_t total = paidDropMoney + baseMoney + starMoney + buffMoney;
  if (!MySingleton<MyPlayerKeep>::GetInstance()->AddMoney(total))
    debug()->Warn(RESULT_NOT_ENOUGH, "MyBattleMgr::Result the payout of %d money was refused", total);

  std::map<uint16_t, int32_t> counters;
  counters[kProgressMoney] = total;
  counters[kProgressKills] = battleInfo.killMonster;
  counters[kProgressBossKills] = bossKills;
  counters[kProgressKillsType5] = killsByType[5];
  // Types 1 to 4 spread over consecutive ids: for i = 2, kills go to 22, gets to 17 and uses to
  // 12. Type 5 kills sit apart at 20.
  for (size_t i = 1; i <= 4; ++i) {
    counters[static_cast<uint16_t>(kProgressKillsType1 + i - 1)] = killsByType[i];
    counters[static_cast<uint16_t>(kProgressElementGet + i)] = elementGet[i];
    counters[static_cast<uint16_t>(kProgressElementUse + i)] = elementUse[i];
  }
  for (const auto& [kind, kills] : skillKills) counters[static_cast<uint16_t>(kProgressSkillKill + kind)] = kills;
  counters[kProgressElementGet] = elementGet[0];
  counters[kProgressElementUse] = elementUse[0];
  for (const auto& [kind, uses] : skillUses) counters[static_cast<uint16_t>(kProgressSkillUse + kind)] = uses;

  if (playerWin && poStageData_)
    MySingleton<MyAchieveKeep>::GetInstance()->SetStageRecord(poStageData_->id, static_cast<int8_t>(star));
  MySingleton<MyAchieveKeep>::GetInstance()->AddValue(counters);
  // Added after the achievement keep was given the counters, so the win goes to the task keep
  // alone.
  if (playerWin) counters[kProgressWin] = 1;
  MySingleton<MyTaskKeep>::GetInstance()->AddValue(counters);
}

void MyBattleMgr::GetTBoxReward() {
  if (!tboxGet) {
    debug()->Warn(RESULT_BAD_STATE, "MyBattleMgr::GetTBoxReward don't have TBox");
    return;
  }
  // Cleared before the draw, so a second call ends in the warning above, even when the draw gives
  // nothing.
  tboxGet = false;
  const TreasureData* row = MySingleton<MyTreasureDataMgr>::GetInstance()->GetRandom(1);
  if (row == nullptr) return;  // the table was reported: a box type without weights gives nothing
  uint16_t level = 0;
  if (poStageData_)
    level = poStageData_->monsterLevel;
  else
    debug()->Warn(RESULT_NOT_ENOUGH, "MyBattleMgr::GetTBoxReward StageData_ is null");
  PropNumberData reward{row->item, row->GetRandomNumber(level)};
  // The lambda holds its own copy of reward, since it may run after this function's local is gone;
  // mutable makes that copy's address non-const.
  engine::Director::getInstance()->getScheduler()->performInMainThread([reward]() mutable {
    MySingleton<MyUIMgr>::GetInstance()->RunUI(kResultUIIndex, UIRun_OpenTreasure, &reward);
  });
  MySingleton<MyPropKeep>::GetInstance()->AddNumber(static_cast<PropType>(reward.item), reward.number);
  MySingleton<MyAchieveKeep>::GetInstance()->AddValue(kProgressTBox, 1);
  MySingleton<MyTaskKeep>::GetInstance()->AddValue(kProgressTBox, 1);
}
