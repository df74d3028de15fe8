// The battle units and the bookkeeping one rule at a time, on a running battle whose stage
// spawns nothing by itself.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/CoreConstants.h"
#include "Base/MyGlobal.h"
#include "Battle/AttackRange.h"
#include "Battle/Mimicryman.h"
#include "Battle/BattleRunFixture.h"
#include "Battle/MonsterKind.h"
#include "Battle/MoveEdge.h"
#include "Battle/MyBossBlood.h"
#include "Battle/MyPlayerBlood.h"
#include "Battle/Player.h"
#include "Battle/Projectile.h"
#include "Battle/RangeMonster.h"
#include "Battle/Summons.h"
#include "Battle/ReusableAnim.h"
#include "Data/AnimData.h"
#include "Data/CreationData.h"
#include "Data/DataRow.h"
#include "Data/MyAnimDataMgr.h"
#include "Data/MonsterData.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Data/StageData.h"
#include "Effect/EffectAnim.h"
#include "Effect/EffectCondition_Probability.h"
#include "Effect/EffectResult_Creation.h"
#include "Effect/EffectResult_NormalAttack.h"
#include "Effect/EffectSound.h"
#include "Effect/EffectState_Blind.h"
#include "Effect/EffectState_Gravity.h"
#include "Effect/EffectState_Paralyze.h"
#include "Effect/EffectState_Slow.h"
#include "Effect/EffectTarget_Circle.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Scene/BattleScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace {
MyBattleMgr* battle() { return MySingleton<MyBattleMgr>::GetInstance(); }
MyItemMgr* items() { return MySingleton<MyItemMgr>::GetInstance(); }
GameStateType state() { return MySingleton<MyGameStateMgr>::GetInstance()->GetGameState(); }
// The count runs on across battles and is not reset here, so tests take a reading first and
// compare with that plus the warnings they expect.
uint64_t warnings(int code) { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(code); }
const MonsterData* kind(uint16_t id) { return MySingleton<MyMonsterDataMgr>::GetInstance()->GetData(id); }

/// One chain node of the class `T` from the row `json`.
template <class T>
std::unique_ptr<Effect> Node(const char* json) {
  // The parsed document and the row built on it are locals that end with this call, so T has to
  // take what it needs from its columns in its constructor. The keys in the text must be the ones
  // T reads.
  rapidjson::Document row;
  row.Parse(json);
  DataRow data("SkillSet.json", 0, row);
  return std::make_unique<T>(data);
}

/// `head` followed by `rest`, resolved against the talent values.
std::unique_ptr<Effect> Chain(std::unique_ptr<Effect> head, std::unique_ptr<Effect> rest) {
  // The head takes ownership of the rest, so the caller holds the whole chain through the pointer
  // returned. Nested calls build from the tail: the inner Chain is linked and updated before the
  // outer one receives it. UpdateParam is called here on the head alone, after the link is in
  // place.
  head->SetNext(std::move(rest));
  head->UpdateParam();
  return head;
}

/// The projectiles on the field.
size_t LiveProjectiles() {
  size_t n = 0;
  // The list mixes unit classes and keeps nodes that are not in play. The cast drops whatever is
  // no projectile, IsUsing drops nodes resting in their pool, and IsLife drops projectiles that
  // are still playing their death.
  for (Affectable* unit : items()->GeAffectableList())
    if (auto* p = dynamic_cast<Projectile*>(unit); p && p->IsUsing() && p->IsLife()) ++n;
  return n;
}

// Each test gets its own stage, filled in SetUp but not yet given to the battle manager. A test
// can therefore still change the stage or the player's data before it calls Start.
class BattleUnitsTest : public BattleRunTest {
 protected:
  void SetUp() override {
    BattleRunTest::SetUp();
    stage.id = 901;
    stage.monsterLevel = 1;
    // Both times lie far beyond the longest run in these tests, about 12 seconds, so neither the
    // round nor the stage runs out while a rule is being measured.
    stage.totalTime = 600.0f;
    stage.roundTime = 600.0f;
    // An amount that does not divide evenly shows how star money is rounded: half of 101 is 50.5
    // and is paid as 50, and the 20 expected for one star fits a fifth, 20.2, cut down.
    stage.money = 101;
    WaveData wave;
    wave.specialIds = {104};
    stage.waves.push_back(wave);
  }
  // The stage has to be set before the scene is entered, and one step is run so that tests begin
  // on a battle that has had its first frame. The manager keeps the address of the fixture's
  // stage, not a copy, so the stage must outlive the battle. Calling Start again within a test
  // begins a fresh battle with the same stage.
  BattleScene* Start() {
    battle()->SetStage(&stage);
    BattleScene* scene = EnterBattle();
    step();
    return scene;
  }
  StageData stage;
};

TEST_F(BattleUnitsTest, StarsAndStarMoneyFollowThePlayerLinesPercent) {
  struct Case {
    float percent;
    uint8_t star;
    int32_t starMoney;
  };
  // The limits belong to the higher star: 90 earns three where 89.9 earns two, and 25 earns one
  // where 24.9 earns none. 60 is still enough for two.
  for (const Case& c : {Case{90.0f, 3, 101}, Case{89.9f, 2, 50}, Case{60.0f, 2, 50}, Case{25.0f, 1, 20},
                        Case{24.9f, 0, 0}}) {
    // An outcome is settled once per battle, so each case needs a battle of its own. The percent
    // is set after Start and before the win, which is when it is read.
    ASSERT_NE(Start(), nullptr);
    MySingleton<MyPlayerBlood>::GetInstance()->SetPercent(c.percent);
    const int before = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney();
    battle()->SetPlayerWin();
    EXPECT_EQ(battle()->GetStar(), c.star) << c.percent;
    EXPECT_EQ(battle()->GetStarMoney(), c.starMoney) << c.percent;
    // The stage money does not depend on the stars: at 24.9 percent the purse still grows by 101 +
    // 0.
    EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), before + 101 + c.starMoney) << "stage money paid";
  }
}

TEST_F(BattleUnitsTest, ThePayoutReachesAPurseBelowZeroAndARefusedOneIsReported) {
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  player->GetDocumentForTest()["Money"].SetInt(-500);  // as a save or a bundle may bring it
  // Writing to the document bypasses the wallet, so its check value has to be brought in line with
  // the new amount. Without this call the wallet would refuse the payout, which is what the second
  // half of this test brings about on purpose.
  player->UpdateCheckValue(false, false);
  ASSERT_NE(Start(), nullptr);
  MySingleton<MyPlayerBlood>::GetInstance()->SetPercent(100.0f);
  battle()->SetPlayerWin();
  // A full line pays the stage money and the same amount again for three stars: -500 + 101 + 101 =
  // -298. The purse stays negative, yet the payout arrives in full.
  EXPECT_EQ(player->GetMoney(), -500 + 101 + 101);

  ASSERT_NE(Start(), nullptr);
  // A lost battle pays what the monsters dropped and no stage or star money, so the payout named
  // in the log line below is 9 and not 110.
  battle()->AddMonsterKilled(nullptr, 9);
  player->GetDocumentForTest()["Money"].SetInt(7);  // behind the wallet's back: it refuses
  battle()->SetMonsterWin();
  EXPECT_EQ(countLines("MyBattleMgr::Result the payout of 9 money was refused\n"), 1u);
}

TEST_F(BattleUnitsTest, KillsWithoutASkillOrWithAnUnknownSkillTypeStillCountAndPay) {
  ASSERT_NE(Start(), nullptr);
  const uint16_t left = battle()->GetMonstersLeft();
  // With no skill to credit, the kill still has to raise the kill count and the drop money.
  battle()->AddMonsterKilled(nullptr, 7);  // a dead-line death, a monster's shot
  EXPECT_EQ(battle()->GetKillMonster(), 1);
  EXPECT_EQ(battle()->GetDropMoney(), 7);
  SkillData odd;
  odd.Skill_Kind = 9;
  odd.Skill_Type = 6;
  const uint64_t before = warnings(RESULT_DATA_TABLE);
  battle()->AddBossKilled(&odd, 5);
  EXPECT_EQ(warnings(RESULT_DATA_TABLE), before + 1) << "a type outside the counters";
  // A boss counts twice, as a kill and as a boss, so the kill count goes from 1 to 2 while the
  // boss count becomes 1. The warning about the skill's type stops none of this, and the drop
  // money adds up to 7 + 5 = 12.
  EXPECT_EQ(battle()->GetKillMonster(), 2);
  EXPECT_EQ(battle()->GetBossKills(), 1);
  EXPECT_EQ(battle()->GetDropMoney(), 12);
  battle()->AddElementGet(9);
  EXPECT_EQ(warnings(RESULT_DATA_TABLE), before + 2);
  // The subtraction is done in int, so the cast brings it back to the counter's 16 bits. If only
  // one monster had been left, -1 would be compared as 65535, the value a wrapped counter holds.
  EXPECT_EQ(battle()->GetMonstersLeft(), static_cast<uint16_t>(left - 2));
  EXPECT_EQ(state(), GameState_Running) << "waves are still to come: no win";
}

TEST_F(BattleUnitsTest, AnOutcomeOutsideTheRunningStateIsRefused) {
  ASSERT_NE(Start(), nullptr);
  battle()->SetMonsterWin();
  ASSERT_EQ(state(), GameState_Over);
  // Read after the loss has been settled, so that any later difference could only come from the
  // refused win.
  const int money = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney();
  battle()->SetPlayerWin();
  // The number in the line is the state found at the call: 5 while the battle is over. The next
  // test gets the same refusal with 4, because there the state is running again.
  EXPECT_EQ(countLines("MyBattleMgr::SetPlayerWin now is 5\n"), 1u);
  EXPECT_FALSE(battle()->IsPlayerWin());
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), money) << "nothing paid twice";
}

TEST_F(BattleUnitsTest, ADecidedBattleTakesNoPauseAndNoSecondOutcomeWhateverTheState) {
  ASSERT_NE(Start(), nullptr);
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  battle()->SetMonsterWin();
  ASSERT_EQ(state(), GameState_Over);
  const int money = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney();
  // Both refused changes, the pause and the resume, raise this same warning once each, hence the +
  // 1 and + 2 below.
  const uint64_t refused = warnings(RESULT_BAD_STATE);
  states->ChangGameState(GameState_Pause);
  EXPECT_EQ(state(), GameState_Over) << "no pause once decided";
  EXPECT_EQ(warnings(RESULT_BAD_STATE), refused + 1);
  states->ChangGameState(GameState_Resume);
  EXPECT_EQ(state(), GameState_Over) << "nothing to resume: the battle stays decided";
  EXPECT_EQ(warnings(RESULT_BAD_STATE), refused + 2);
  // This change is accepted even after the outcome, so the state alone cannot tell whether a
  // battle is decided. The checks below show that the outcome itself blocks a second one, with the
  // state back at running.
  states->ChangGameState(GameState_Start);  // the battle running again by any other way
  ASSERT_EQ(state(), GameState_Running);
  battle()->SetPlayerWin();
  EXPECT_FALSE(battle()->IsPlayerWin());
  EXPECT_TRUE(battle()->IsMonsterWin());
  EXPECT_EQ(battle()->GetStar(), MyBattleMgr::kNoStar);
  EXPECT_EQ(MySingleton<MyAchieveKeep>::GetInstance()->GetStageRecord(stage.id), -1) << "not recorded cleared";
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), money) << "nothing paid twice";
  // Repeating the outcome already reached must not pay again either, so the refusal covers the
  // same side as well as the other one.
  battle()->SetMonsterWin();
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), money);
  EXPECT_EQ(countLines("MyBattleMgr::SetPlayerWin now is 4\n"), 1u);
}

TEST_F(BattleUnitsTest, TheOutcomeKeepsThePercentItsStarsCameFromAndTheKillsAndMoneyItPaid) {
  ASSERT_NE(Start(), nullptr);
  MyPlayerBlood* wall = MySingleton<MyPlayerBlood>::GetInstance();
  // 20 percent earns no star, while the 27 set after the win would earn one. A result that read
  // the line again instead of keeping its percent would therefore change from 0 stars to 1.
  wall->SetPercent(20.0f);
  battle()->AddMonsterKilled(nullptr, 7);
  const int money = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney();
  battle()->SetPlayerWin();
  const int paid = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney() - money;
  EXPECT_EQ(paid, 7 + 101) << "no star at 20 %";
  wall->SetPercent(27.0f);  // the line regenerates while the decided battle plays out
  int broadcasts = 0;
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  // Registered after the win, so the outcome's own broadcasts are not counted and only those of
  // late kills would be. The callback refers to the local counter, so it has to be removed before
  // the test returns.
  const engine::ListenerId listener =
      events->addCustomEventListener(kEventBattleInfoChange, 1, [&broadcasts](engine::EventCustom*) { ++broadcasts; });
  const uint16_t left = battle()->GetMonstersLeft();
  battle()->AddMonsterKilled(nullptr, 40);  // an effect still running kills
  battle()->AddBossKilled(nullptr, 90);
  events->removeEventListener(listener);
  EXPECT_FLOAT_EQ(battle()->GetResultPercent(), 20.0f);
  EXPECT_EQ(battle()->GetStar(), 0);
  EXPECT_EQ(battle()->GetKillMonster(), 1) << "late kills count for nothing";
  EXPECT_EQ(battle()->GetDropMoney(), 7);
  EXPECT_EQ(broadcasts, 0) << "the HUD's counters stay as the outcome left them";
  // The number of monsters left is the one counter that still moves after the outcome. It follows
  // the field, not the score, so the two late deaths lower it by 2.
  EXPECT_EQ(battle()->GetMonstersLeft(), static_cast<uint16_t>(left - 2)) << "they have left the field";
  EXPECT_EQ(battle()->GetPaidDropMoney(), 7);
  // The four parts of the result have to add up to what entered the purse. Here that is 7 dropped
  // + 101 for the stage + 0 for stars, 108 in all, which leaves 0 for the buff money.
  EXPECT_EQ(battle()->GetPaidDropMoney() + battle()->GetBaseMoney() + battle()->GetStarMoney() +
                battle()->GetBuffMoney(),
            paid);
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), money + paid) << "late kills are not paid";
}

TEST_F(BattleUnitsTest, ADelayedChainOfAUnitThatDiedInAnEarlierEffectDoesNotPlay) {
  ASSERT_NE(Start(), nullptr);
  // The row from the table is const and shared, so the test changes a copy. With 1 HP the monster
  // is sure to die from the first chain's blow.
  MonsterData frail = *kind(101);
  frail.id = 952;
  frail.hp = 1;
  Monster* monster = items()->LinkMonster(&frail, {320, 700}, 1);
  ASSERT_NE(monster, nullptr);
  monster->SetAffectable();
  // Both chains start with the same animation row, so they come due in the same frame, and the 0.6
  // seconds run below are enough to reach it. What decides the test is then only the order in
  // which they were bound.
  constexpr const char* kDelayed = R"({"SkillSet_Data1": 1, "SkillSet_Data2": 0.5, "SkillSet_Data3": 1.0, "SkillSet_Data4": 1})";
  auto blow = Chain(Node<EffectAnim>(kDelayed), Node<EffectResult_NormalAttack>(R"({"SkillSet_Data1": -10000})"));
  auto shot = Chain(Node<EffectAnim>(kDelayed), Node<EffectResult_Creation>(R"({"SkillSet_Data1": 102})"));
  EffectPassInfo info;
  info.source = GetPlayer();
  info.target = monster;
  info.position = {320, 700};
  info.direction = {0, 1};
  items()->LinkEffect(blow.get(), info);  // bound first: it kills the monster in its step
  items()->LinkEffect(shot.get(), info);  // due in the same frame, after it
  ASSERT_EQ(monster->GetBoundEffectCount(), 2u);
  // Counted after both chains are bound and before time moves on, so a projectile fired by the
  // second chain would show up as a difference.
  const size_t before = LiveProjectiles();
  Run(0.6f);
  EXPECT_TRUE(monster->IsDead());
  EXPECT_EQ(LiveProjectiles(), before) << "no shot from the corpse";
  EXPECT_EQ(monster->GetBoundEffectCount(), 0u) << "its death ended the rest";
}

TEST_F(BattleUnitsTest, AnAnimationOnAUnitEndsWhenTheUnitLeavesTheFieldAndNeverResumesOnItsNextLife) {
  ASSERT_NE(Start(), nullptr);
  const AnimData* meteor = MySingleton<MyAnimDataMgr>::GetInstance()->TryGetData(5);  // longer than "Die"
  ASSERT_NE(meteor, nullptr);
  Monster* monster = items()->LinkMonster(kind(101), {320, 700}, 1);
  ReusableAnim* anim = items()->LinkAnim(meteor, monster, {0, 0}, 1.0f);
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->getParent(), monster);
  monster->SetDead(nullptr);
  // Long enough for the monster to finish dying but too short for the animation, so the animation
  // can only be back in its pool because its unit left the field.
  Run(0.65f);  // "Die" is over, the animation is not
  ASSERT_FALSE(monster->IsUsing());
  EXPECT_FALSE(anim->IsUsing()) << "back in its pool with its unit gone";
  Monster* next = items()->LinkMonster(kind(101), {320, 700}, 1);
  ASSERT_EQ(next, monster) << "the node is reused";
  EXPECT_EQ(next->getChildByTag(ReusableAnim::kTag), nullptr) << "nothing of the old animation on the new monster";
  // Getting the same node back proves that it was free. Had it stayed bound to the old monster,
  // the pool would have had to hand out another one. This time it is linked without a unit, at a
  // position on the field.
  EXPECT_EQ(items()->LinkAnim(meteor, nullptr, {320, 300}, 1.0f), anim) << "the pool does not grow";
}

TEST_F(BattleUnitsTest, AMonsterReusedFromItsPoolStartsCleanOfItsStatesAndItsBar) {
  ASSERT_NE(Start(), nullptr);
  Monster* monster = items()->LinkMonster(kind(101), {320, 700}, 1);
  ASSERT_NE(monster, nullptr);
  monster->SetAffectable();
  // One chain puts all three states on the monster, so a single link prepares everything that the
  // reuse must clear. The -5000 is in ten-thousandths: 1 - 5000 / 10000 gives the speed factor of
  // 0.5 expected below.
  auto states = Chain(Node<EffectState_Slow>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": -5000})"),
                      Chain(Node<EffectState_Paralyze>(R"({"SkillSet_Data1": 0})"),
                            Node<EffectState_Blind>(R"({"SkillSet_Data1": 0})")));
  EffectPassInfo info;
  info.source = GetPlayer();
  info.target = monster;
  info.position = monster->getPosition();
  items()->LinkEffect(states.get(), info);
  // The blow is there to create the blood bar, which a monster does not have before its HP first
  // changes.
  monster->GetFireDamage(info, 10);
  ASSERT_FLOAT_EQ(monster->GetSpeedBuff(), 0.5f);
  ASSERT_EQ(monster->GetParalyzeCount(), 1);
  ASSERT_EQ(monster->GetBlindCount(), 1);
  ASSERT_NE(monster->GetBloodBar(), nullptr);
  monster->SetDead(nullptr);
  Run(0.65f);  // "Die" is over: back in its pool
  ASSERT_FALSE(monster->IsUsing());

  Monster* next = items()->LinkMonster(kind(101), {320, 900}, 1);
  // Everything below depends on this being the same node. On a newly made monster the checks would
  // hold without any state ever having been reset.
  ASSERT_EQ(next, monster) << "the node is reused";
  EXPECT_FLOAT_EQ(next->GetSpeedBuff(), 1.0f) << "not slowed";
  EXPECT_EQ(next->GetParalyzeCount(), 0);
  EXPECT_EQ(next->GetBlindCount(), 0);
  EXPECT_EQ(next->GetBoundEffectCount(), 0u);
  EXPECT_EQ(next->GetBloodBar(), nullptr) << "no bar until its first HP change";
  EXPECT_EQ(next->GetBlood(), next->GetMaxBlood());
  // Both coordinates are kept because they tell two leftovers apart: a monster still paralysed
  // would not move down, and one still blind would drift sideways.
  const float x = next->getPositionX(), y = next->getPositionY();
  Run(0.5f);
  EXPECT_LT(next->getPositionY(), y) << "it walks down the field";
  EXPECT_FLOAT_EQ(next->getPositionX(), x) << "straight, not wandering blind";
}

TEST_F(BattleUnitsTest, OrbsLinkedIntoTheStockAreCountedInTheBattlesElementCounters) {
  ASSERT_NE(Start(), nullptr);
  MyAchieveKeep* achieve = MySingleton<MyAchieveKeep>::GetInstance();
  auto counter = [achieve](uint16_t type) { return achieve->GetData(type)->counter->GetInt(); };
  std::map<uint16_t, int> before;
  // Readings are taken first and only differences are compared, so whatever the counters held
  // before the battle does not matter.
  for (uint16_t type = 15; type <= 19; ++type) before[type] = counter(type);
  for (ElementType type : {3, 3, 1}) ASSERT_NE(items()->LinkElement(type, {300, 500}, {40, 60}, true, 0), nullptr);
  // The counters are read after an outcome, and a loss is chosen here, so the orbs count without a
  // win.
  battle()->SetMonsterWin();
  // Counter 15 takes every orb, and an orb of type n goes to counter 15 + n as well. The types 3,
  // 3 and 1 therefore add 3 to counter 15, 2 to counter 18 and 1 to counter 16, while 17 and 19
  // stay as they were.
  const std::map<uint16_t, int> gained = {{15, 3}, {16, 1}, {17, 0}, {18, 2}, {19, 0}};
  for (const auto& [type, n] : gained) EXPECT_EQ(counter(type) - before[type], n) << "counter " << type;
}

TEST_F(BattleUnitsTest, AConditionsBranchPlaysToItsEndBeforeTheConditionsNextNode) {
  ASSERT_NE(Start(), nullptr);
  Monster* monster = items()->LinkMonster(kind(101), {320, 700}, 1);
  ASSERT_NE(monster, nullptr);
  monster->SetAffectable();
  // The shipped row 15011 strikes, and hands the rest of its chain on when it returns; row 111
  // sounds skill 1's cry. The templates live only while the tables load: built again for the branch.
  MyEffectDataMgr* effects = MySingleton<MyEffectDataMgr>::GetInstance();
  effects->InitData();
  auto chain = Chain(Node<EffectCondition_Probability>(
                         R"({"SkillSet_Data1": -10000, "SkillSet_Data2": [15011, 111], "SkillSet_Data3": []})"),
                     Node<EffectSound>(R"({"SkillSet_Data1": 18, "SkillSet_Data2": 0.0})"));
  // The chain has to be built between InitData and this call, because the condition finds its
  // branch rows 15011 and 111 while the tables are loaded. It is played after the tables are
  // cleared, so it must not need them any more by then.
  effects->ClearData();
  const auto& started = engine::AudioEngine::getInstance()->getStarted();
  const size_t earlier = started.size();
  // The index taken above marks the first new sound only as long as nothing drops out of the log,
  // so there must still be room for the two sounds expected.
  ASSERT_LE(earlier + 2, engine::AudioEngine::kStartedKept);
  EffectPassInfo info;
  info.source = GetPlayer();
  info.target = monster;
  // No time is run after this call: the blow, the branch's sound and the sound after the condition
  // all have to happen within it.
  items()->LinkEffect(chain.get(), info);
  EXPECT_LT(monster->GetBlood(), monster->GetMaxBlood()) << "the branch struck";
  std::vector<std::string> files;
  for (size_t i = earlier; i < started.size(); ++i) files.push_back(started[i].file);
  // Comparing the whole list checks the order and also that neither sound is missing or played
  // twice.
  EXPECT_EQ(files, (std::vector<std::string>{"Sound/SE_Strike.ogg", "Sound/SE_FrostNova.ogg"}))
      << "the whole branch, then the node after the condition";
}

TEST_F(BattleUnitsTest, GravityDragsAMonsterToTheSelectionsCentreAndNoFurther) {
  ASSERT_NE(Start(), nullptr);
  Monster* monster = items()->LinkMonster(kind(101), {320, 760}, 1);
  monster->SetAffectable();
  auto abyss = Chain(Node<EffectTarget_Circle>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16, "SkillSet_Data3": -100})"),
                     Node<EffectState_Gravity>(R"({"SkillSet_Data1": -50000, "SkillSet_Data2": -200})"));
  EffectPassInfo info;
  info.source = GetPlayer();
  info.position = {320, 700};
  items()->LinkEffect(abyss.get(), info);
  // The pull holds the monster through its paralyse count, so the count rises by one at the start
  // and has to be given back at the centre. If it were not, the monster would stay paralysed for
  // good.
  ASSERT_EQ(monster->GetParalyzeCount(), 1);
  Run(0.35f);  // 60 units at 200 a second: 0.3 s
  EXPECT_EQ(monster->GetParalyzeCount(), 0) << "let go at the centre";
  // The tolerance leaves room for the ground the monster covers by itself between being let go at
  // about 0.3 seconds and the end of the run.
  EXPECT_NEAR(monster->getPositionY(), 700.0f, 12.0f) << "not dragged on toward the player line";
}

TEST_F(BattleUnitsTest, MaxHPFollowsLevelAndGrowthAndZeroIsHeldAsOne) {
  MonsterData data;
  data.hp = 100;
  struct Case {
    uint16_t level;
    float growth;
    int32_t blood;
  };
  // The figures fit half the HP times level times growth, with that product cut to a whole number:
  // 50 × 80 = 4000, and 50 × 1 = 50 because 1.1 is cut to 1. Level 0 gives 0, which is raised to 1
  // so that a monster never starts without HP.
  for (const Case& c : {Case{40, 2.0f, 4000}, Case{1, 1.1f, 50}, Case{0, 1.6f, 1}}) {
    data.hpGrowth = c.growth;
    EXPECT_EQ(MonsterMaxBlood(&data, c.level), c.blood) << c.level;
  }
  // The row was never given an id, so the line names monster 0. It is written once, for the one
  // case that had to be raised.
  EXPECT_EQ(countLines("Monster 0 at level 0 has max HP 0, held as 1\n"), 1u);
}

TEST_F(BattleUnitsTest, AMonsterTakesDamageTimesItsResistanceAndHealsUpToItsMaximum) {
  ASSERT_NE(Start(), nullptr);
  Monster* monster = items()->LinkMonster(kind(201), {320, 700}, 1);  // fire resistance 0.5
  ASSERT_NE(monster, nullptr);
  monster->SetAffectable();
  EffectPassInfo info;
  const int32_t full = monster->GetMaxBlood();
  monster->GetFireDamage(info, 100);
  // 100 × 0.5 = 50 is lost. The heal that follows is far larger than that, so it is the maximum
  // that stops it.
  EXPECT_EQ(monster->GetBlood(), full - 50);
  EXPECT_NE(monster->GetBloodBar(), nullptr) << "the bar comes with the first HP change";
  monster->GetWaterDamage(info, -1000);
  EXPECT_EQ(monster->GetBlood(), full) << "a heal stops at the maximum";
  // INT_MIN has no positive counterpart in an int, so negating it as it stands would overflow. The
  // blow has to be clamped on its way to becoming a heal, or the HP could wrap round.
  monster->GetFireDamage(info, INT_MIN);
  EXPECT_EQ(monster->GetBlood(), full) << "a huge negative blow is a clamped heal";
  monster->Push({-10000.0f, 0.0f});
  EXPECT_FLOAT_EQ(monster->getPositionX(), monster->GetMonsterData()->pushMinX) << "a push stays in the walk bounds";

  Monster* boss = items()->LinkBoss(kind(105), {300, 1300}, 1);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->IsBoss());
  // A boss has no bar of its own but uses the shared one, and has it from the moment it is linked
  // instead of from its first HP change.
  EXPECT_EQ(boss->GetBloodBar(), static_cast<Bloodable*>(MySingleton<MyBossBlood>::GetInstance()));
}

TEST_F(BattleUnitsTest, EachElementsBlowMeetsItsOwnResistanceOnTheUnitAndThroughAProjectile) {
  ASSERT_NE(Start(), nullptr);
  // Kind 202 resists every element differently: normal 0.7, fire 0.3, water 1.5, wind 0.9, dark 1.0.
  Monster* monster = items()->LinkMonster(kind(202), {320, 700}, 1);
  ASSERT_NE(monster, nullptr);
  monster->SetAffectable();
  EffectPassInfo info;
  info.position = {320, 500};
  info.direction = {0, 1};
  info.source = GetPlayer();
  auto* bolt = dynamic_cast<Projectile*>(
      items()->LinkCreation(MySingleton<MyCreationDataMgr>::GetInstance()->GetData(102), info));
  ASSERT_NE(bolt, nullptr);
  struct Case {
    const char* element;
    void (Affectable::*blow)(const EffectPassInfo&, int);
    int (Affectable::*make)(Affectable*);
    size_t index;
    int32_t lost;
  };
  // Each row pairs an element's blow with its attack, the index of that attack and the HP that a
  // blow of 100 costs this kind. All five losses differ, so a blow that met another element's
  // resistance would show.
  const Case cases[] = {
      {"normal", &Affectable::GetNormalDamage, &Affectable::MakeNormalDamage, 0, 70},
      {"fire", &Affectable::GetFireDamage, &Affectable::MakeFireDamage, 1, 30},
      {"water", &Affectable::GetWaterDamage, &Affectable::MakeWaterDamage, 2, 150},
      {"wind", &Affectable::GetWindDamage, &Affectable::MakeWindDamage, 3, 90},
      {"dark", &Affectable::GetDarkDamage, &Affectable::MakeDarkDamage, 4, 100},
  };
  const int32_t full = monster->GetMaxBlood();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    (monster->*c.blow)(info, 100);
    EXPECT_EQ(monster->GetBlood(), full - c.lost) << "on the monster";
    // Brings the monster back to full before the next blow. At the normal resistance of 0.7 this
    // heals 700, more than the largest loss of 150, and it stops at the maximum.
    monster->GetNormalDamage(info, -1000);
    // With the monster as its creator, the projectile hands the blow on. The loss must equal the
    // direct one, so the resistance is applied once: 70 for a normal blow, not 70 × 0.7 = 49.
    bolt->SetCreater(monster);
    (bolt->*c.blow)(info, 100);
    EXPECT_EQ(monster->GetBlood(), full - c.lost) << "passed by the projectile to its creator";
    monster->GetNormalDamage(info, -1000);
    ASSERT_EQ(monster->GetBlood(), full);
    // The player becomes the creator again because the attack value is read from whoever made the
    // projectile.
    bolt->SetCreater(GetPlayer());
    EXPECT_EQ((bolt->*c.make)(nullptr), GetPlayer()->GetElementAttack(c.index)) << "the creator's attack";
  }
}

TEST_F(BattleUnitsTest, AMonsterTouchingTheLineStandsStrikesEveryIntervalAndWalksOnWhenItStops) {
  ASSERT_NE(Start(), nullptr);
  Player* player = GetPlayer();
  Monster* monster = items()->LinkMonster(kind(101), {320, 700}, 1);  // a blow of 4 every 1.5 s
  // The contact is reported by hand, without waiting for the monster to walk there, so the
  // interval starts at a known moment.
  ASSERT_TRUE(monster->OnHit(player));
  EXPECT_EQ(monster->GetAction(), Action_Stand);
  const int32_t blood = player->GetBlood();
  // The two runs end at 1.45 and 1.55 seconds, on either side of the 1.5 second interval, so the
  // blow is pinned to that gap.
  Run(1.45f);
  EXPECT_EQ(player->GetBlood(), blood);
  Run(0.1f);
  EXPECT_EQ(player->GetBlood(), blood - 4);
  monster->AddParalyzeCount(1);
  // Two whole intervals pass, so a monster that went on striking would have taken another 8 HP.
  Run(3.0f);
  EXPECT_EQ(player->GetBlood(), blood - 4) << "paralysed: no blow";
  monster->AddParalyzeCount(-1);
  monster->OnHitFinish(player);
  EXPECT_EQ(monster->GetAction(), Action_Walk);
  EXPECT_EQ(monster->GetAttackTimer(), Monster::kTimerOff);
}

TEST_F(BattleUnitsTest, ThePlayerLineRedirectsNegativeChangesAndDiesOnce) {
  ASSERT_NE(Start(), nullptr);
  Player* player = GetPlayer();
  const int32_t full = player->GetMaxBlood();
  // A change of 0 must leave no trace, so not even the line that reports the HP may appear in the
  // log.
  player->DelBlood(0);
  player->AddBlood(0);
  EXPECT_EQ(countLines("Player blood 0/" + std::to_string(full) + "\n"), 0u);
  player->DelBlood(10);
  // A negative loss is logged and then applied as a gain: full - 10 + 5 = full - 5.
  player->DelBlood(-5);
  EXPECT_EQ(countLines("Player::DelBlood unsupport value -5 is negative\n"), 1u);
  EXPECT_EQ(player->GetBlood(), full - 5);
  // Turned round, this gain becomes a loss. INT_MIN cannot be negated in an int, so the amount is
  // clamped first and still kills the line.
  player->AddBlood(INT_MIN);
  EXPECT_LE(player->GetBlood(), 0) << "a clamped negation still damages";
  EXPECT_EQ(state(), GameState_Over);
  EXPECT_TRUE(battle()->IsMonsterWin());
  player->DelBlood(10);
  // A second death would ask for the monsters' win while the battle is over and be refused with
  // this line, so its absence shows that the dead line never asked.
  EXPECT_EQ(countLines("MyBattleMgr::SetMonsterWin now is 5\n"), 0u) << "a dead line reports nothing again";
}

TEST_F(BattleUnitsTest, TheMoveEdgeKeepsAContactByTheUnitsBottomAgainstItsTopSide) {
  ASSERT_NE(Start(), nullptr);
  MonsterData data = *kind(101);
  // The unit's bottom is its position less this half width, which makes the two cases easy to
  // follow: 1200 - 20 = 1180 lies below the edge's 1186, and 1210 - 20 = 1190 lies above it.
  data.halfWidth = 20.0f;
  Monster* monster = items()->LinkMonster(&data, {320, 1200}, 1);
  MoveEdge* edge = MoveEdge::Create();
  ASSERT_NE(edge, nullptr);
  EXPECT_FLOAT_EQ(edge->GetEdgeY(), 1186.0f);
  EXPECT_TRUE(edge->OnHit(monster)) << "1180 < 1186";
  monster->SetPosition(320, 1210);
  EXPECT_FALSE(edge->OnHit(monster)) << "1190";
  edge->OnHitFinish(monster);
  EXPECT_EQ(monster->GetCamp(), Monster::kCamp) << "separating from the edge enters the field";
  monster->SetDead();
  // The test made this edge itself and never added it to a scene, so it has to give up its own
  // reference.
  edge->release();
}

TEST_F(BattleUnitsTest, ARangedKindHangsItsRangeBelowItAndShootsStraightDown) {
  ASSERT_NE(Start(), nullptr);
  MonsterData near = *kind(101);
  near.attackRange = 5;
  near.id = 950;
  EXPECT_EQ(dynamic_cast<RangeMonster*>(items()->LinkMonster(&near, {100, 700}, 1)), nullptr);
  MonsterData far = *kind(103);
  // An odd range shows the rounding: half of 301 is 150.5, and the range hangs at -150. The range
  // of 5 above is short enough to give a plain monster.
  far.attackRange = 301;
  far.id = 951;
  auto* ranged = dynamic_cast<RangeMonster*>(items()->LinkMonster(&far, {320, 700}, 1));
  ASSERT_NE(ranged, nullptr);
  AttackRange* range = ranged->GetAttackRange();
  ASSERT_NE(range, nullptr);
  EXPECT_FLOAT_EQ(range->getPositionY(), -150.0f);
  EXPECT_EQ(range->GetCamp(), RangeMonster::kRangeCategory);
  ranged->SetAffectable();
  // The player touches the range and not the monster, yet the hit has to be counted on the
  // monster, since that is what starts its shooting.
  ASSERT_TRUE(range->OnHit(GetPlayer()));
  EXPECT_EQ(ranged->GetHitCount(), 1u) << "the range reports to its monster";
  Run(far.attackInterval + 0.05f);
  bool shot = false;
  for (Affectable* unit : items()->GeAffectableList())
    if (auto* p = dynamic_cast<Projectile*>(unit); p && p->IsUsing()) {
      shot = true;
      EXPECT_FLOAT_EQ(p->getRotation(), 180.0f) << "heading (0, -1)";
      EXPECT_EQ(p->GetCreater(), ranged);
    }
  EXPECT_TRUE(shot);
  ranged->SetDead();
  EXPECT_TRUE(range->IsDead()) << "a dying monster's range reports no more";
}

TEST_F(BattleUnitsTest, AProjectilesRotationFollowsItsDirection) {
  struct Case {
    engine::Vec2 dir;
    float angle;
  };
  // Angles run clockwise from straight up, so right is 90 and down is 180. A direction of zero
  // length points nowhere and is given 0.
  for (const Case& c : {Case{{0, 1}, 0.0f}, Case{{1, 0}, 90.0f}, Case{{0, -1}, 180.0f}, Case{{0, 0}, 0.0f}})
    EXPECT_FLOAT_EQ(Projectile::AngleOf(c.dir), c.angle) << c.dir.x << "," << c.dir.y;
}

TEST_F(BattleUnitsTest, CreationsWithoutACreatorDealNothingAndWarn) {
  ASSERT_NE(Start(), nullptr);
  const CreationData* sentinel = MySingleton<MyCreationDataMgr>::GetInstance()->GetData(101);
  const CreationData* bolt = MySingleton<MyCreationDataMgr>::GetInstance()->GetData(102);
  // The source is left unset on purpose. Both creations are still linked and usable, but they have
  // nobody to take an attack value from, so each attack gives 0 and one warning.
  EffectPassInfo info;
  info.position = {320, 500};
  info.direction = {0, 1};
  auto* summons = dynamic_cast<Summons*>(items()->LinkCreation(sentinel, info));
  auto* projectile = dynamic_cast<Projectile*>(items()->LinkCreation(bolt, info));
  ASSERT_NE(summons, nullptr);
  ASSERT_NE(projectile, nullptr);
  EXPECT_NE(dynamic_cast<Projector*>(summons), nullptr) << "type 3 is a projector";
  const uint64_t before = warnings(RESULT_DATA_TABLE);
  EXPECT_EQ(summons->MakeFireDamage(nullptr), 0);
  EXPECT_EQ(projectile->MakeFireDamage(nullptr), 0);
  EXPECT_EQ(warnings(RESULT_DATA_TABLE), before + 2);

  info.source = GetPlayer();
  auto* armed = dynamic_cast<Summons*>(items()->LinkCreation(sentinel, info));
  ASSERT_NE(armed, nullptr);
  EXPECT_EQ(armed->MakeFireDamage(nullptr), GetPlayer()->GetElementAttack(1)) << "the creator's attack";
  EXPECT_EQ(items()->LinkCreation(MySingleton<MyCreationDataMgr>::GetInstance()->GetData(0), info), nullptr);
}
TEST_F(BattleUnitsTest, TheRunnerFleesFourTimesAsFastFromItsFirstBlowAndEscapesTenSecondsLater) {
  ASSERT_NE(Start(), nullptr);
  Mimicryman* runner = items()->LinkMimicryman({320, 700}, 1);
  ASSERT_NE(runner, nullptr);
  runner->SetAffectable();
  EffectPassInfo info;
  // A negative blow is a heal and must not set off the flight, so it comes before the first real
  // blow.
  runner->GetWaterDamage(info, -50);
  EXPECT_EQ(runner->GetFleeTimer(), Mimicryman::kTimerOff) << "a heal starts no flight";
  const float speed = runner->GetVelocity().y;
  // Two blows in a row show that the speed-up is applied once: 4 times the speed, not 16.
  runner->GetNormalDamage(info, 1);
  runner->GetNormalDamage(info, 1);
  EXPECT_FLOAT_EQ(runner->GetVelocity().y, speed * 4.0f) << "once, however many blows";
  EXPECT_FALSE(runner->AddBlindCount(1)) << "it cannot be blinded";
  runner->AddParalyzeCount(1);
  const uint16_t left = battle()->GetMonstersLeft();
  // The runs end at 9.9 and 10.1 seconds after the blow, on either side of the escape at 10.
  Run(9.9f);
  EXPECT_TRUE(runner->IsLife());
  Run(0.2f);
  EXPECT_TRUE(runner->IsDead()) << "paralysed, it still escapes";
  EXPECT_EQ(runner->GetAction(), Action_Flee);
  // The escape lowers the number of monsters left just as a death would, but it gives no kill and
  // no treasure box.
  EXPECT_EQ(battle()->GetMonstersLeft(), left - 1);
  EXPECT_EQ(battle()->GetKillMonster(), 0) << "an escape is no kill";
  EXPECT_FALSE(battle()->IsTBoxGet());
}

TEST_F(BattleUnitsTest, ThePlayerLineRegeneratesOnceASecondFromTheStart) {
  // The gift has to be set before the battle starts, because the player takes it over then. It can
  // be cleared straight afterwards without changing the 3 checked below, which also keeps it out
  // of later tests.
  MySingleton<MyGlobal>::GetInstance()->giftIntensify2 = 3;
  ASSERT_NE(Start(), nullptr);
  MySingleton<MyGlobal>::GetInstance()->giftIntensify2 = 0;
  Player* player = GetPlayer();
  EXPECT_EQ(player->GetRecoverBlood(), 3);
  player->DelBlood(10);
  const int32_t hurt = player->GetBlood();
  Run(0.95f);
  EXPECT_EQ(player->GetBlood(), hurt);
  Run(0.1f);
  EXPECT_EQ(player->GetBlood(), hurt + 3) << "the first tick 1.0 s after the start";
  Run(1.0f);
  EXPECT_EQ(player->GetBlood(), hurt + 6);
  // Ten more ticks would add 30, but only 4 HP are still missing after 10 - 6, so the line has to
  // stop at its maximum.
  Run(10.0f);
  EXPECT_EQ(player->GetBlood(), player->GetMaxBlood());
}

TEST_F(BattleUnitsTest, AProjectileOfOneTouchDiesAtItsFirstTouchAndLeavesAfterItsDeath) {
  ASSERT_NE(Start(), nullptr);
  EffectPassInfo info;
  info.source = GetPlayer();
  info.position = {320, 500};
  info.direction = {0, 1};
  auto* bolt = dynamic_cast<Projectile*>(
      items()->LinkCreation(MySingleton<MyCreationDataMgr>::GetInstance()->GetData(102), info));  // one touch
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->GetHitCount(), 1);
  Monster* monster = items()->LinkMonster(kind(101), {320, 700}, 1);
  EXPECT_TRUE(bolt->OnHit(monster));
  EXPECT_TRUE(bolt->IsDead());
  // A dead projectile stays in use until its death animation ends. Only then can the next link
  // return the same node.
  Run(1.0f);
  EXPECT_FALSE(bolt->IsUsing()) << "free in its pool after \"Die\"";
  auto* again = dynamic_cast<Projectile*>(
      items()->LinkCreation(MySingleton<MyCreationDataMgr>::GetInstance()->GetData(102), info));
  EXPECT_EQ(again, bolt) << "reused";
  // The first life used up its one touch, so the count must be set again on reuse, or the
  // projectile would start with none left.
  EXPECT_EQ(again->GetHitCount(), 1) << "a new life";
}

TEST_F(BattleUnitsTest, ABattleLeftBeforeItsEndSettlesNothingAndTheNextSceneClearsIt) {
  ASSERT_NE(Start(), nullptr);
  const int money = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney();
  battle()->AddMonsterKilled(nullptr, 9);
  // A new scene is entered with no outcome reached and no stage set again. The 9 dropped so far
  // must vanish without being paid, while the chosen stage stays.
  EnterBattle();  // the pause screen's "again"
  EXPECT_EQ(battle()->GetKillMonster(), 0);
  EXPECT_EQ(battle()->GetDropMoney(), 0);
  EXPECT_EQ(battle()->GetStar(), MyBattleMgr::kNoStar);
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), money);
  EXPECT_EQ(battle()->GetStage(), &stage) << "the stage stays chosen";
}
TEST_F(BattleUnitsTest, ASummonsDiesAtZeroHPOrAtTheEndOfItsLifetimeAndThenLeavesTheField) {
  ASSERT_NE(Start(), nullptr);
  CreationData row;
  row.SkillResID = 990;
  row.SkillRes_Type = 1;
  row.SkillRes_Path = "Skill/StormSentinel.csb";
  row.size = {80, 110};
  row.halfWidth = 40;
  row.halfHeight = 55;
  row.SkillRes_I = 4;
  row.SkillRes_Atk = 16;
  row.lifetime = 2.0f;
  // This serves as the summons's HP: the blows of 2 and 3 below add up to exactly 5, so the second
  // one brings it to 0.
  row.collideCount = 5;
  EffectPassInfo info;
  info.source = GetPlayer();
  info.position = {320, 400};
  auto* first = dynamic_cast<Summons*>(items()->LinkCreation(&row, info));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getLocalZOrder(), Summons::kZOrder - 400) << "lower units draw in front";
  first->GetNormalDamage(info, 2);
  EXPECT_TRUE(first->IsLife());
  first->GetNormalDamage(info, 3);
  EXPECT_TRUE(first->IsDead()) << "exactly 0 HP kills";
  // Linked while the first is still playing its death, so a second node is needed. Its lifetime of
  // 2 seconds starts here, and the runs below end at 1.9 and 2.1 seconds.
  auto* second = dynamic_cast<Summons*>(items()->LinkCreation(&row, info));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "the first is still dying";
  Run(1.9f);
  EXPECT_TRUE(second->IsLife());
  Run(0.2f);
  EXPECT_TRUE(second->IsDead()) << "its lifetime ran out";
  Run(1.0f);
  EXPECT_FALSE(second->IsUsing()) << "its death animation ended";
  EXPECT_FALSE(first->IsUsing());
}
}  // namespace
