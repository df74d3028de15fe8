// The achievement keep: records for every table type, ladders with their notices, platform calls
// and rewards, stage stars and the skills they unlock, the rating reward, and rewards that are
// refused leaving everything as it was.
#include <string>
#include <vector>

#include "Keep/StateFixture.h"
#include "Mgr/MyNoticeMgr.h"
#include "engine/platform/JavaBridge.h"

namespace {

// The goal text carries type * 100 + level, the same number the keep stores as a record's id: type
// 1 at level 2 is 102, type 25 at level 1 is 2501. An empty platform name marks a level without a
// platform achievement.
std::string level(int type, int lv, int target, int item, int count, const char* platform) {
  return R"({"Achievement_Type":)" + std::to_string(type) + R"(,"Achievement_Level":)" + std::to_string(lv) +
         R"(,"Achievement_Directions":"Goal )" + std::to_string(type * 100 + lv) + R"(","Achievement_Data":)" +
         std::to_string(target) + R"(,"Achievement_AwardType":)" + std::to_string(item) +
         R"(,"Achievement_AwardNB":)" + std::to_string(count) + R"(,"Achievement_Google":")" + platform + "\"}";
}

/// Kills at 100 and 300, the stage of exactly 3 and 8, stars at 2, wins at 100, three stars on 3.
const std::string kLadders = "[" + level(1, 1, 100, 1, 500, "ach_kills_1") + "," +
                             level(1, 2, 300, 2, 10, "ach_kills_2") + "," + level(3, 1, 3, 1, 50, "ach_stage_1") +
                             "," + level(3, 2, 8, 1, 80, "ach_stage_2") + "," + level(5, 1, 2, 1, 20, "") + "," +
                             level(7, 1, 100, 1, 70, "ach_wins_1") + "," + level(25, 1, 3, 2, 5, "ach_perfect_1") + "]";

engine::JavaBridge* bridge() { return engine::JavaBridge::getInstance(); }

/// The platform achievement calls since the last clear, as "method(argument)".
std::vector<std::string> platformCalls() {
  std::vector<std::string> calls;
  for (const engine::JavaCall& call : bridge()->getCalls()) {
    // Other bridge calls are passed over, so tests can compare the whole list. A call that matches
    // must have a first argument that is a string or an int, otherwise the access below throws.
    if (call.method.find("Achievement") == std::string::npos) continue;
    const engine::JavaValue& arg = call.args.at(0);
    calls.push_back(call.method + "(" +
                    (std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg)
                                                              : std::to_string(std::get<int>(arg))) +
                    ")");
  }
  return calls;
}

size_t notices() { return MySingleton<MyNoticeMgr>::GetInstance()->GetQueue().size(); }

/// The keeps with the ladders above as the achievement table.
class MyAchieveKeepTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // Written after the base set-up and before a test calls Start, so the achievement table is in
    // place when the keeps start.
    WriteTable("Achievement.json", kLadders);
    bridge()->clearCalls();
  }
};

TEST_F(MyAchieveKeepTest, FirstStartTracksEveryTableTypeAtItsFirstLevel) {
  Start();
  EXPECT_EQ(Text(achieve()), R"({"Record":[[101,0],[301,0],[501,0],[701,0],[2501,0]],"Stage":""})");
  EXPECT_EQ(achieve()->GetSize(), 5u);
  // Type 2 has no ladder in the table, so there is no record for it and the lookup gives null.
  EXPECT_EQ(achieve()->GetData(2), nullptr);
  step(120);
  EXPECT_FALSE(Saved("j.bin")) << "the new records wait for the first change";
  Exit();
}

TEST_F(MyAchieveKeepTest, CountersClimbTheLadder) {
  Start();
  ASSERT_TRUE(achieve()->AddValue(1, 150));
  // The pointer is held across the whole climb: a reward moves this same record on to the next
  // level instead of replacing it.
  const OneyAchieveKeep* kills = achieve()->GetData(1);
  EXPECT_TRUE(kills->done);
  EXPECT_EQ(notices(), 1u);
  EXPECT_EQ(MySingleton<MyNoticeMgr>::GetInstance()->GetQueue().front().title, "Achievement: Goal 101");
  EXPECT_EQ(setKeep()->GetAchievementRemind(), 1);
  EXPECT_EQ(platformCalls(), std::vector<std::string>{"C2JUnlockAchievement(ach_kills_1)"});

  // Collecting does not reset the counter. It stays at 150, short of the 300 for level 102, so
  // done is cleared; 200 more make 350 and complete that level.
  ASSERT_TRUE(achieve()->GetReward(1));
  EXPECT_EQ(player()->GetMoney(), 500);
  EXPECT_EQ(kills->id->GetUint(), 102u);
  EXPECT_FALSE(kills->done);
  ASSERT_TRUE(achieve()->AddValue(1, 200));
  EXPECT_TRUE(kills->done) << "350 reaches the second level's 300";
  ASSERT_TRUE(achieve()->GetReward(1));
  EXPECT_EQ(player()->GetDiamond(), 10);
  EXPECT_TRUE(kills->IsMax());
  ASSERT_TRUE(achieve()->AddValue(1, 1000));
  EXPECT_EQ(kills->counter->GetInt(), 1350);
  EXPECT_EQ(notices(), 2u) << "nothing completes past the last level";
  // The two refusals differ: type 1 is tracked but has nothing left to give, which is a bad state,
  // while type 2 has no record and is not found.
  EXPECT_FALSE(achieve()->GetReward(1));
  EXPECT_EQ(Warnings(RESULT_BAD_STATE), 1u);
  EXPECT_FALSE(achieve()->GetReward(2));
  EXPECT_EQ(Warnings(RESULT_NOT_FOUND), 1u);

  const std::string before = Text(achieve());
  EXPECT_TRUE(achieve()->AddValue(1, 0));
  EXPECT_TRUE(achieve()->AddValue(2, 9)) << "an untracked type";
  EXPECT_FALSE(achieve()->AddValue(1, -5));
  EXPECT_EQ(countLines("MyAchieveKeep::AddValue Type 1, value -5 is not right\n"), 1u);
  // In a list, the zero, the untracked type and the negative value are skipped without failing the
  // call, although -5 alone was refused above. Only type 7 moves, from 0 to 3, and the expected
  // text swaps just its seven characters.
  ASSERT_TRUE(achieve()->AddValue({{1, 0}, {2, 4}, {5, -3}, {7, 3}}));
  EXPECT_EQ(Text(achieve()), before.substr(0, before.find("[701,0]")) + "[701,3]" +
                                 before.substr(before.find("[701,0]") + 7));
  Exit();
}

TEST_F(MyAchieveKeepTest, StageRecordsCountStarsAndUnlockSkills) {
  Start();
  ASSERT_TRUE(achieve()->SetStageRecord(3, 2));
  EXPECT_EQ(achieve()->GetLastStage(), 3);
  EXPECT_EQ(achieve()->GetStageRecord(1), -1);
  EXPECT_EQ(achieve()->GetStageRecord(3), 2);
  // Type 5 adds up stars and type 7 counts wins. Type 5 reaches its target of 2 here but has no
  // platform name, so the call list below holds no unlock for it.
  EXPECT_EQ(achieve()->GetData(5)->counter->GetInt(), 2);
  EXPECT_EQ(achieve()->GetData(7)->counter->GetInt(), 1);
  EXPECT_TRUE(achieve()->GetData(3)->done) << "stage 3 is the first stage target";
  EXPECT_EQ(platformCalls(), (std::vector<std::string>{"C2JUnlockAchievement(ach_stage_1)",
                                                        "C2JIncreaseAchievement_EarnStar(2)"}));
  ASSERT_TRUE(achieve()->SetStageRecord(3, 3));
  EXPECT_EQ(achieve()->GetStageRecord(3), 3);
  // Only the improvement is added: from two stars to three gives one more, not three.
  EXPECT_EQ(achieve()->GetData(5)->counter->GetInt(), 3);
  EXPECT_TRUE(achieve()->GetData(25)->done);
  // A worse replay lowers neither the record nor the star total, yet it still counts as a win, so
  // type 7 stands at 3 after three calls.
  ASSERT_TRUE(achieve()->SetStageRecord(3, 1));
  EXPECT_EQ(achieve()->GetStageRecord(3), 3);
  EXPECT_EQ(achieve()->GetData(5)->counter->GetInt(), 3);
  EXPECT_EQ(achieve()->GetData(7)->counter->GetInt(), 3);

  const std::string before = Text(achieve());
  // Stages start at 1 and stars run from 0 to 3. Each of these pairs breaks one bound, gives one
  // warning and leaves the text unchanged.
  for (const auto& [stage, stars] : std::vector<std::pair<uint16_t, int8_t>>{{0, 1}, {2, 4}, {2, -1}})
    EXPECT_FALSE(achieve()->SetStageRecord(stage, stars)) << stage << " " << int(stars);
  EXPECT_EQ(Warnings(RESULT_NOT_ENOUGH), 3u);
  EXPECT_EQ(Text(achieve()), before);
  EXPECT_EQ(achieve()->GetStageRecord(0), -1);
  EXPECT_EQ(achieve()->GetStageRecord(40), -1);

  ASSERT_EQ((*skills())[3], 0);
  // Zero stars still count as a cleared stage: the record becomes 0 instead of -1, and skill 3 is
  // learned.
  ASSERT_TRUE(achieve()->SetStageRecord(8, 0));
  EXPECT_EQ((*skills())[3], 1);
  EXPECT_EQ(achieve()->GetStageRecord(8), 0);
  ASSERT_TRUE(achieve()->SetStageRecord(8, 3));
  ASSERT_TRUE(achieve()->SetStageRecord(16, 1));
  EXPECT_EQ((*skills())[4], 1);
  EXPECT_EQ(Warnings(RESULT_NOT_ENOUGH), 3u) << "a replay does not learn again";
  step(60);
  // One character per stage, with a slash for a stage without a record: 3 stands in third and
  // eighth place and 1 in sixteenth, for the stages set above.
  EXPECT_EQ(Saved("j.bin")->find(R"("Stage":"//3////3///////1")") != std::string::npos, true);
  Exit();
}

TEST_F(MyAchieveKeepTest, RefusedRewardsChangeNothing) {
  Start();
  ASSERT_TRUE(achieve()->AddValue(1, 100));
  // Alters the money behind the player keep's back, so that it refuses to pay. The reward must
  // then stay ready to collect at level 101, and the rating must not be marked as done without its
  // diamonds.
  player()->GetDocumentForTest()["Money"].SetInt(5);
  EXPECT_FALSE(achieve()->GetReward(1));
  EXPECT_TRUE(achieve()->GetData(1)->done);
  EXPECT_EQ(achieve()->GetData(1)->id->GetUint(), 101u);
  EXPECT_FALSE(achieve()->SetScored());
  EXPECT_FALSE(achieve()->IsScored());
  // Zero was the true value, so the player keep accepts changes again.
  player()->GetDocumentForTest()["Money"].SetInt(0);

  ASSERT_TRUE(achieve()->SetScored());
  // The rating pays once: the second call is refused and the diamonds stay at 30.
  EXPECT_FALSE(achieve()->SetScored());
  EXPECT_EQ(player()->GetDiamond(), 30);
  EXPECT_TRUE(achieve()->IsScored());
  // The rating adds a Rank member to the document, and rapidjson may move the existing members
  // when their array grows. The record for type 1 must still be found and paid after that.
  ASSERT_TRUE(achieve()->GetReward(1)) << "the index survives the new member";
  EXPECT_EQ(Text(achieve()).find(R"("Rank":1)") != std::string::npos, true);
  Exit();
}

TEST_F(MyAchieveKeepTest, StoredRecordsAreTakenAsTheyStand) {
  // Record 199 is type 1 at level 99, which has no row and therefore counts as past the end. Type
  // 3 starts 47 below the int limit, so adding 1000 would overflow without the clamp. The stage
  // text gives three stars to stage 1, none recorded for 2.
  Save("j.bin", R"({"Record":[[199,5],[301,2147483600]],"Stage":"3/1"})");
  Start();
  EXPECT_TRUE(achieve()->GetData(1)->IsMax()) << "a level the table lacks";
  ASSERT_TRUE(achieve()->AddValue(1, 1000));
  EXPECT_EQ(notices(), 0u);
  ASSERT_TRUE(achieve()->AddValue(3, 1000));
  EXPECT_EQ(achieve()->GetData(3)->counter->GetInt(), 2147483647) << "saturates";
  EXPECT_EQ(achieve()->GetStageRecord(1), 3);
  EXPECT_EQ(achieve()->GetStageRecord(2), -1);
  Exit();

  // In turn: a record without its counter, a letter among the stages, an id given as text, and no
  // Stage member. Each one costs the whole save, not just the faulty part.
  for (const char* damaged : {R"({"Record":[[101]],"Stage":""})", R"({"Record":[],"Stage":"12x"})",
                              R"({"Record":[["101",0]],"Stage":""})", R"({"Record":[[101,0]]})"}) {
    // Saved only after Exit, so nothing the keeps write while closing can replace the damaged
    // text. The counts are reset before Start because the warning is raised there.
    Save("j.bin", damaged);
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    Start();
    EXPECT_EQ(Text(achieve()), R"({"Record":[[101,0],[301,0],[501,0],[701,0],[2501,0]],"Stage":""})") << damaged;
    EXPECT_EQ(Warnings(RESULT_SAVE_DATA), 1u) << damaged;
    Exit();
  }
}
}  // namespace
