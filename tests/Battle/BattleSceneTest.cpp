// Whole battles of the sample stages through the battle-entry scene and the frame loop, and the
// battle scene's spawning rules on stage rows made for each case.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Base/Random.h"
#include "Battle/BattleRunFixture.h"
#include "Battle/Mimicryman.h"
#include "Battle/Monster.h"
#include "Battle/Player.h"
#include "Data/MonsterData.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/StageData.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "Scene/BattleScene.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "support/SavedText.h"

namespace {
MyBattleMgr* battle() { return MySingleton<MyBattleMgr>::GetInstance(); }
GameStateType state() { return MySingleton<MyGameStateMgr>::GetInstance()->GetGameState(); }
int money() { return MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(); }

// The skill kind that these tests pass to Fire and Strike.
constexpr uint16_t kFlameBurst = 2;
/// The digest of stage 2 from seed 7 with Flame Burst fired at the field every third second.
constexpr uint64_t kStage2Seed7Digest = 14581633447379845475ull;

// Base of the battle tests: every skill is learned before a test starts, a fight can be played to
// its end, and stage rows can be built by hand so that a case controls its budget, times and
// monster kinds.
class BattleSceneTest : public BattleRunTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because LearnSkills walks the skill table and writes to the
    // skill keep that it prepares.
    BattleRunTest::SetUp();
    LearnSkills();
  }
  /// Fires Flame Burst at every entered monster every quarter second, as the HUD does for touches,
  /// until the battle is over.
  static void FightToTheEnd(float limit = 120.0f) {
    // The state is looked at between quarter seconds only. At the limit, 480 rounds for 120 s, the
    // loop gives up with the battle still running, so callers check the state afterwards.
    for (float t = 0.0f; t < limit && state() == GameState_Running; t += 0.25f) {
      Run(0.25f);
      FireField(kFlameBurst);
    }
  }
  // Reads the file on disk and not the keep in memory, which lets a test tell a changed balance
  // from a saved one.
  std::string SavedWallet() const { return ReadSavedText(writable_.path() + "b.bin").value_or(""); }
  static std::string MoneyText(int n) { return "\"Money\":" + std::to_string(n); }

  /// A stage row of the sample kinds: one wave unless more are added.
  static StageData MakeStage(std::vector<uint16_t> kinds, std::vector<uint16_t> specials, int32_t specialCost = 0) {
    // The defaults give a budget of 20 every 10 s for 30 s in all. Tests overwrite the fields they
    // are about, and the id 900 turns up in the logged warnings.
    StageData stage;
    stage.id = 900;
    stage.monsterLevel = 1;
    stage.roundCost = 20;
    stage.totalTime = 30.0f;
    stage.roundTime = 10.0f;
    stage.money = 101;
    stage.waves.push_back(MakeWave(std::move(kinds), std::move(specials), specialCost));
    return stage;
  }
  static WaveData MakeWave(std::vector<uint16_t> kinds, std::vector<uint16_t> specials, int32_t specialCost) {
    WaveData wave;
    wave.monsterIds = std::move(kinds);
    wave.specialIds = std::move(specials);
    // The field is 16 bits wide, so the cost has to lie between 0 and 65535.
    wave.specialCost = static_cast<uint16_t>(specialCost);
    return wave;
  }
  static BattleScene* Start(const StageData& stage) {
    // The battle is given the address of the row, so each test keeps its row in a local variable
    // while it steps the battle.
    battle()->SetStage(&stage);
    return EnterBattle();
  }
};

TEST_F(BattleSceneTest, AStageWonPaysKillsMoneyAndThreeStarsAndSavesTheKeepsASecondLater) {
  const int before = money();
  ASSERT_NE(StartStage(1), nullptr);
  FightToTheEnd();
  ASSERT_EQ(state(), GameState_Over);
  EXPECT_TRUE(battle()->IsPlayerWin());
  EXPECT_FALSE(battle()->IsMonsterWin());
  EXPECT_EQ(battle()->GetMonstersLeft(), 0);
  EXPECT_GT(battle()->GetKillMonster(), 10);
  EXPECT_EQ(battle()->GetStar(), 3) << "no monster reached the line";
  EXPECT_EQ(battle()->GetBaseMoney(), 100);
  EXPECT_EQ(battle()->GetStarMoney(), 100);
  // The 200 is the base money of 100 plus the star money of 100 checked just above.
  const int paid = battle()->GetDropMoney() + 200;
  EXPECT_EQ(money(), before + paid);
  EXPECT_EQ(MySingleton<MyAchieveKeep>::GetInstance()->GetStageRecord(1), 3);
  EXPECT_EQ(SavedWallet().find(MoneyText(before + paid)), std::string::npos) << "not saved yet";
  Run(1.05f);
  EXPECT_NE(SavedWallet().find(MoneyText(before + paid)), std::string::npos) << "saved 1.0 s after the change";
  // The waits add up to 63 + 228 = 291 frames, or 4.85 s, still short of the result; the 12 frames
  // after that pass the 300 that make 5.0 s.
  Run(3.8f);
  EXPECT_EQ(state(), GameState_Over);
  Run(0.2f);
  EXPECT_EQ(state(), GameState_Result) << "the result comes 5.0 s after the battle is over";
}

TEST_F(BattleSceneTest, AStageLostPaysOnlyTheDroppedMoney) {
  const int before = money();
  // Read before the battle, since an earlier record may exist and a loss has to leave it as it
  // was.
  const int8_t record = MySingleton<MyAchieveKeep>::GetInstance()->GetStageRecord(1);
  ASSERT_NE(StartStage(1), nullptr);
  Run(5.0f);
  // One monster killed, the rest left to break the line.
  std::vector<Monster*> live = LiveMonsters();
  ASSERT_FALSE(live.empty());
  while (live.front()->IsLife()) Strike(kFlameBurst, live.front());
  // Steps single frames so that the checks see the very frame in which the battle ends. The bound
  // of 12000 frames, 200 s, turns a battle that never ends into a failure instead of a hang.
  for (int i = 0; i < 200 * 60 && state() == GameState_Running; ++i) step();
  ASSERT_EQ(state(), GameState_Over);
  EXPECT_TRUE(battle()->IsMonsterWin());
  EXPECT_EQ(battle()->GetStar(), MyBattleMgr::kNoStar);
  EXPECT_EQ(battle()->GetKillMonster(), 1);
  EXPECT_GT(battle()->GetDropMoney(), 0);
  EXPECT_EQ(money(), before + battle()->GetDropMoney());
  EXPECT_EQ(MySingleton<MyAchieveKeep>::GetInstance()->GetStageRecord(1), record) << "a loss records nothing";
  // The second gives the surviving monsters time to change over to their cheer.
  Run(1.0f);
  for (Monster* monster : LiveMonsters()) EXPECT_EQ(monster->GetAction(), Action_Cheer);
}

TEST_F(BattleSceneTest, TheBonusRunnerKilledPaysItsMoneyAndATreasureBox) {
  // Looks for a seed whose first draw makes the runner appear: a draw modulo 10000 below 2500 is a
  // chance of one in four, so a few seeds are enough.
  int seed = 1;
  for (;; ++seed) {  // the first draw of the fight rolls the runner against stage 1's 2500
    SeedRandom(seed);
    if (NextRandom() % 10000 < 2500) break;
  }
  // The probe used up the first draw, so the same seed is set again for the battle to draw that
  // number itself.
  SeedRandom(seed);
  ASSERT_NE(StartStage(1), nullptr);
  ASSERT_TRUE(battle()->IsTBoxShow());
  Mimicryman* runner = nullptr;
  // The runner's time is random, so the unit list is searched after each frame, for 40 s at most.
  for (int i = 0; i < 40 * 60 && runner == nullptr; ++i) {
    step();
    for (Affectable* unit : MySingleton<MyItemMgr>::GetInstance()->GeAffectableList())
      if (auto* found = dynamic_cast<Mimicryman*>(unit)) runner = found;
  }
  ASSERT_NE(runner, nullptr) << "a rolled runner appears before spawning ends";
  // The runner starts outside the field and changes to its own camp once it has walked in.
  Run(3.0f);
  ASSERT_EQ(runner->GetCamp(), Mimicryman::kCamp) << "inside the field";
  // Taken just before the strikes, with no frame stepped in between, so the differences below come
  // from the runner alone.
  const uint16_t kills = battle()->GetKillMonster();
  const int32_t dropped = battle()->GetDropMoney();
  while (runner->IsLife()) Strike(kFlameBurst, runner);
  EXPECT_EQ(battle()->GetKillMonster(), kills + 1);
  EXPECT_EQ(battle()->GetDropMoney(), dropped + 80);
  EXPECT_TRUE(battle()->IsTBoxGet());
  FightToTheEnd();
  ASSERT_TRUE(battle()->IsPlayerWin());
  // The box may pay money, diamonds or one of several props, so all of them are added up:
  // whichever item it gives, the sum rises.
  auto wealth = [] {
    int sum = money() + MySingleton<MyPlayerKeep>::GetInstance()->GetDiamond();
    for (int id = PROP_ATTACK_MATERIAL_S; id <= 18; ++id)
      sum += MySingleton<MyPropKeep>::GetInstance()->GetNumber(static_cast<PropType>(id));
    return sum;
  };
  // Measured after the win, so the stage's own pay is already in it and only the box can raise it.
  const int before = wealth();
  battle()->GetTBoxReward();
  EXPECT_FALSE(battle()->IsTBoxGet());
  EXPECT_GT(wealth(), before) << "the box paid its item";
  // The box is already taken, so the second call ends in the logged line. A count of exactly one
  // also shows that the first call did not log it.
  battle()->GetTBoxReward();
  EXPECT_EQ(countLines("MyBattleMgr::GetTBoxReward don't have TBox\n"), 1u);
}

TEST_F(BattleSceneTest, TheFirstRoundSpawnsInTheFirstSteppedFrameAndCarriesItsOvershootAsDebt) {
  // Kind 104 costs 8: a round of 20 spawns three (20, 12, 4, -4) and carries -4.
  const StageData stage = MakeStage({104}, {105});
  BattleScene* scene = Start(stage);
  ASSERT_NE(scene, nullptr);
  // Entering the battle spawns nothing; the first round waits for the next frame.
  EXPECT_EQ(LiveMonsters().size(), 0u);
  step();
  EXPECT_EQ(LiveMonsters().size(), 3u) << "the first stepped frame";
  EXPECT_EQ(scene->GetSpawnBudget(), -4);
  EXPECT_EQ(scene->GetRoundCost(), 20);
  // The second round adds 20 to the debt of -4. The 16 pay for two monsters at 8 each, which
  // leaves 0 and makes 3 + 2 = 5 on the field. The only wave ends at 30 s, so no special row mixes
  // in.
  Run(10.0f);
  EXPECT_EQ(battle()->GetMonstersLeft(), 5) << "the second round spent 20 - 4";
  EXPECT_EQ(scene->GetSpawnBudget(), 0);
}

TEST_F(BattleSceneTest, TheLastWaveEndsWithItsSpecialRowAndTheBossInTheMiddle) {
  // One special row with the x expected for each monster and the index of the boss, -1 for none.
  struct Case {
    std::vector<uint16_t> specials;
    std::vector<float> xs;
    int boss;
  };
  // The places follow 600 * (i + 1) / (n + 1): four specials stand at 120, 240, 360 and 480. The
  // boss has index n / 2 in whole numbers, so it is 1 of three, 2 of four and 0 when alone.
  const Case cases[] = {{{104, 105, 104}, {150, 300, 450}, 1},
                        {{104, 104, 105, 104}, {120, 240, 360, 480}, 2},
                        {{105}, {300}, 0},
                        {{}, {}, -1}};
  for (const Case& c : cases) {
    // With no ordinary kinds the rounds add nothing, so the live monsters are exactly the special
    // row, in its order.
    StageData stage = MakeStage({}, c.specials);
    stage.totalTime = 0.0f;  // the wave ends in the first frame
    ASSERT_NE(Start(stage), nullptr);
    step();
    std::vector<Monster*> row = LiveMonsters();
    ASSERT_EQ(row.size(), c.xs.size());
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_FLOAT_EQ(row[i]->getPositionX(), c.xs[i]);
      const float speed = row[i]->GetMonsterData()->speed;
      // The row is placed three seconds of walking above the top edge at 1136. The tolerance
      // covers the one frame already walked, plus a little for rounding.
      EXPECT_NEAR(row[i]->getPositionY(), 1136.0f + speed * 3.0f, speed / 60.0f + 0.01f) << "placed, then one frame walked";
      EXPECT_EQ(row[i]->IsBoss(), static_cast<int>(i) == c.boss);
    }
    if (c.specials.empty()) {
      EXPECT_EQ(state(), GameState_Over) << "an empty last wave is decided at once";
    }
  }
}

TEST_F(BattleSceneTest, WaveEndsFallAtTheirShareOfTheTotalTimeAndNothingSpawnsAfterTheBattle) {
  StageData stage = MakeStage({104}, {104}, 0);
  stage.totalTime = 3.0f;
  // A round time far beyond the stage keeps later rounds out, so just the first round and the wave
  // ends spawn.
  stage.roundTime = 100.0f;
  stage.waves.push_back(MakeWave({104}, {104}, 0));
  stage.waves.push_back(MakeWave({104}, {105}, 0));
  BattleScene* scene = Start(stage);
  ASSERT_NE(scene, nullptr);
  // Three waves share 3 s, so they end at 1, 2 and 3 s. The runs stop at frame 59, just before the
  // first end, at 62, just after it, and at 182, past the last one.
  Run(0.98f);
  EXPECT_EQ(scene->GetWaveIndex(), 0);
  Run(0.05f);
  EXPECT_EQ(scene->GetWaveIndex(), 1);
  Run(2.0f);
  EXPECT_FALSE(scene->IsMonsterCreating());
  bool boss = false;
  for (Monster* monster : LiveMonsters()) boss = boss || monster->IsBoss();
  EXPECT_TRUE(boss) << "the boss comes with the last wave";

  StageData more = MakeStage({104}, {104});
  more.waves.push_back(MakeWave({104}, {104}, 0));
  scene = Start(more);
  ASSERT_NE(scene, nullptr);
  // The line falls before the first frame is stepped, while the first round is still due. That
  // round must not come any more, which is what the unchanged monster count shows.
  GetPlayer()->DelBlood(GetPlayer()->GetMaxBlood());
  ASSERT_EQ(state(), GameState_Over);
  const uint16_t left = battle()->GetMonstersLeft();
  // Together with the last wait this makes 294 + 9 = 303 frames, either side of the 5.0 s at which
  // the result follows.
  Run(4.9f);
  EXPECT_EQ(battle()->GetMonstersLeft(), left) << "no round or wave end after the battle is over";
  EXPECT_EQ(state(), GameState_Over);
  Run(0.15f);
  EXPECT_EQ(state(), GameState_Result);
}

TEST_F(BattleSceneTest, AZeroTotalTimeEndsEveryWaveOnConsecutiveFramesAndARolledRunnerComesFirst) {
  StageData stage = MakeStage({104}, {104});
  stage.totalTime = 0.0f;
  // The roll is out of 10000, so this chance makes the runner certain for any seed.
  stage.bonusChance = 10000;
  stage.waves.push_back(MakeWave({104}, {104}, 0));
  BattleScene* scene = Start(stage);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(battle()->IsTBoxShow());
  // The runner's time is a random share of the total time, and any share of 0 s is 0, so it is due
  // at once.
  EXPECT_EQ(scene->GetRunnerTimer(), 0.0f);
  step();
  EXPECT_EQ(scene->GetRunnerTimer(), BattleScene::kTimerOff) << "the runner came in the first frame";
  // Only one wave ends per frame, even though both are due from the start.
  EXPECT_EQ(scene->GetWaveIndex(), 1);
  step();
  EXPECT_FALSE(scene->IsMonsterCreating());
  // The line is logged when the last wave has to bring a late runner; this one came by its own
  // timer.
  EXPECT_EQ(countLines("shoudld add mimicryman, but not\n"), 0u);
}

TEST_F(BattleSceneTest, ARunnerStillDueWhenTheLastWaveEndsComesWithItAndWarningZero) {
  StageData stage = MakeStage({104}, {104});
  stage.bonusChance = 10000;
  int seed = 1;
  for (;; ++seed) {  // the roll, then a runner time past the first second
    // Repeats the battle's first two draws: the roll, whose value does not matter at a chance of
    // 10000, and the time, a draw divided by 2^31 and multiplied by the 30 s. Only a time above 2
    // s is accepted, so the runner is still waiting after the single frame below.
    SeedRandom(seed);
    NextRandom();
    if (static_cast<float>(NextRandom()) / 2147483648.0f * stage.totalTime > 2.0f) break;
  }
  SeedRandom(seed);
  BattleScene* scene = Start(stage);
  ASSERT_NE(scene, nullptr);
  step();
  ASSERT_NE(scene->GetRunnerTimer(), BattleScene::kTimerOff);
  const uint16_t left = battle()->GetMonstersLeft();
  // Called directly in place of waiting 30 s, by which time the runner would have come on its own.
  scene->BossRound();  // the last wave ends before the runner is due
  EXPECT_FALSE(scene->IsMonsterCreating());
  EXPECT_EQ(countLines("shoudld add mimicryman, but not\n"), 1u);
  // The timer is switched off as well, so the runner cannot come a second time.
  EXPECT_EQ(scene->GetRunnerTimer(), BattleScene::kTimerOff);
  EXPECT_EQ(battle()->GetMonstersLeft(), left + 2) << "the special row's one and the runner";
}

TEST_F(BattleSceneTest, RoundsWithNothingToSpawnAndUnknownSpecialsAreSkipped) {
  // Kind 999 is unknown: the round has no kind and spawns nothing; the special row keeps its
  // spacing around the unknown id.
  StageData stage = MakeStage({999}, {104, 999, 104});
  stage.totalTime = 0.0f;
  ASSERT_NE(Start(stage), nullptr);
  step();
  std::vector<Monster*> row = LiveMonsters();
  // The row is spaced for three at 150, 300 and 450, and the place at 300 stays empty for the
  // unknown kind.
  ASSERT_EQ(row.size(), 2u);
  EXPECT_FLOAT_EQ(row[0]->getPositionX(), 150.0f);
  EXPECT_FLOAT_EQ(row[1]->getPositionX(), 450.0f);
  // Both the round and the special row name kind 999, so the number of log lines is left open.
  EXPECT_GE(countLines("MyMonsterDataMgr::GetData can't find 999\n"), 1u);
}

TEST_F(BattleSceneTest, SameSeedStageAndTouchesGiveTheSameBattle) {
  auto run = [] {
    // Seeded inside the lambda so that the second run does not go on from where the first left the
    // generator.
    SeedRandom(7);
    StartStage(2);
    uint64_t digest = 0;
    for (int second = 0; second < 60; ++second) {
      Run(1.0f);
      // Fires after seconds 3, 6, 9 and so on, 20 times in the minute.
      if (second % 3 == 2) FireField(kFlameBurst);
      // The second is folded in with the field, so the same field reached at another time gives
      // another digest.
      digest = FieldDigest(digest * 31 + static_cast<uint64_t>(second));
    }
    return digest;
  };
  const uint64_t first = run();
  // Playing again in the same process also shows that nothing left over from the first battle
  // changes the second. The stored digest then catches a change that alters both runs alike.
  const uint64_t second = run();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, kStage2Seed7Digest) << "battle behaviour changed: update the digest on purpose";
}
TEST_F(BattleSceneTest, TwentyMinutesOfTheHighestSpawningKeepEveryPoolBounded) {
  StageData stage = MakeStage({101, 103, 104}, {105}, 40);
  // Three waves share 1200 s, so they end at 400, 800 and 1200 s, with a round of budget 60 every
  // second.
  stage.totalTime = 1200.0f;
  stage.roundTime = 1.0f;
  stage.roundCost = 60;
  stage.waves.push_back(MakeWave({102, 103, 104}, {105, 105}, 40));
  stage.waves.push_back(MakeWave({101, 102, 103}, {104, 108, 104}, 40));
  // So much HP keeps the line standing for the whole time; a lost battle would stop the spawning
  // early.
  MySingleton<MyPlayerKeep>::GetInstance()->_SetHP(1000000);
  ASSERT_NE(Start(stage), nullptr);
  MyItemMgr* items = MySingleton<MyItemMgr>::GetInstance();
  size_t most = 0;
  for (int second = 0; second < 1200 && state() == GameState_Running; ++second) {
    Run(1.0f);
    FireField(kFlameBurst);
    // The size halfway through is the measure for the end. The margin of 20 leaves room for units
    // that first come later, such as kind 108, which only the last wave names.
    if (second == 600) most = items->GeAffectableList().size();
  }
  // Spawning ends with the last wave, and this clears what is still on the field.
  FightToTheEnd();
  EXPECT_EQ(state(), GameState_Over);
  EXPECT_TRUE(battle()->IsPlayerWin());
  EXPECT_GT(battle()->GetKillMonster(), 1000);
  for (uint16_t kind : {101, 102, 103, 104, 105, 108}) EXPECT_LE(items->monsterPool.Size(kind), 40u) << kind;
  EXPECT_LE(items->GetBloodPoolSize(), 80u);
  EXPECT_LE(items->GeAffectableList().size(), most + 20) << "the second ten minutes built nearly nothing new";
}
TEST_F(BattleSceneTest, EveryMonsterKindPlaysItsRoleAndLeavesTheFieldAfterDying) {
  StageData stage = MakeStage({101}, {});
  // Without a budget the rounds spawn nothing, so the field holds just the monsters linked below.
  // Twelve kinds at 0.7 s each take 8.4 s, well before the wave ends at 30 s.
  stage.roundCost = 0;
  ASSERT_NE(Start(stage), nullptr);
  MyItemMgr* items = MySingleton<MyItemMgr>::GetInstance();
  for (uint16_t kind : {101, 102, 103, 104, 105, 108, 201, 202, 203, 204, 205, 208}) {
    const MonsterData* data = MySingleton<MyMonsterDataMgr>::GetInstance()->GetData(kind);
    Monster* monster = items->LinkMonster(data, {320, 700}, 1);
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(monster->GetRole().GetTimeline(), nullptr) << kind;
    EXPECT_EQ(monster->GetRole().GetPlaying(), "Walk");
    monster->SetAffectable();
    while (monster->IsLife()) Strike(kFlameBurst, monster);
    EXPECT_TRUE(monster->IsUsing()) << "dying";
    // Leaves time for the death to play, after which the monster goes out of use.
    Run(0.7f);
    EXPECT_FALSE(monster->IsUsing()) << kind << " left the field after \"Die\"";
  }
}
}  // namespace

namespace {
TEST_F(BattleSceneTest, ABattleSceneReplacedMidFightStopsSteppingItsUnits) {
  battle()->SetStage(1);
  EnterBattle();
  Run(6.0f);
  ASSERT_EQ(state(), GameState_Running);
  const std::vector<Monster*> field = LiveMonsters();  // the pools hold them past their scene
  ASSERT_FALSE(field.empty());
  // The scene is about to go, and this reference keeps the player line alive for the checks at the
  // end.
  const engine::RefPtr<Player> line(GetPlayer());
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  step();  // the switch comes at the end of this frame
  // Recorded after the frame of the switch, because the units may still walk during it.
  std::vector<engine::Vec2> places;
  for (Monster* monster : field) places.push_back(monster->getPosition());
  const int32_t wall = line->GetBlood();
  // Three seconds of frames with another scene running; a unit still on the game clock would move
  // or strike in that time.
  Run(3.0f);
  MyTimeMgr* clock = MySingleton<MyTimeMgr>::GetInstance();
  for (size_t i = 0; i < field.size(); ++i) {
    EXPECT_EQ(field[i]->getPosition(), places[i]) << "monster " << i << " walked on";
    EXPECT_FALSE(clock->IsRegistered(field[i])) << "monster " << i;
  }
  EXPECT_FALSE(clock->IsRegistered(line.get()));
  EXPECT_EQ(line->GetBlood(), wall) << "nothing struck the line of a battle that has gone";
}
}  // namespace

TEST_F(BattleSceneTest, ARoundSpawnsAtMostItsCapAndNoRoundFillsTheFieldPastItsCap) {
  // Kind 104 costs 8: a budget of 1000 would spawn 125 monsters a round.
  StageData stage = MakeStage({104}, {});
  stage.roundCost = 1000;
  stage.roundTime = 0.5f;
  BattleScene* scene = Start(stage);
  ASSERT_NE(scene, nullptr);
  step();
  // The cap stops the round at 40 monsters, which cost 320 of the 1000. The remaining 680 are the
  // dropped budget named in the log line below.
  EXPECT_EQ(battle()->GetMonstersLeft(), BattleScene::kMaxRoundSpawns);
  EXPECT_EQ(scene->GetSpawnBudget(), 0) << "what the cap left is dropped, not piled up";
  // Four more rounds fall due in this time, one every half second, and the field must still stop
  // at its own cap.
  Run(2.0f);
  EXPECT_EQ(battle()->GetMonstersLeft(), BattleScene::kMaxFieldMonsters);
  EXPECT_EQ(countLines("BattleScene stage 900 round stopped at 40 monsters (40 on the field), budget 680 dropped\n"),
            1u)
      << "warned once a battle";
}
