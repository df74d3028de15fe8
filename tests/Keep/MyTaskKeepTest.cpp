// The daily tasks: the day's draw at start-up, refreshes across midnight and month ends, progress
// and its notices, claims that pay before they mark, and stored tasks never drawn twice.
#include <set>
#include <string>
#include <vector>

#include "Keep/StateFixture.h"
#include "Mgr/MyNoticeMgr.h"

namespace {
// Builds one row of the task table as JSON text. The directions read "Task" and the id, which is
// the text the progress test later finds at the end of a notice title.
std::string task(int id, int type, int target, int item, int count) {
  return R"({"MissionID":)" + std::to_string(id) + R"(,"Mission_Type":)" + std::to_string(type) +
         R"(,"Mission_Directions":"Task )" + std::to_string(id) + R"(","Mission_Data":)" + std::to_string(target) +
         R"(,"Mission_ItemID":)" + std::to_string(item) + R"(,"Mission_AwardNB":)" + std::to_string(count) + "}";
}

/// Three money tasks (two counting kills), two diamond tasks (one counting kills), one bag task.
const std::string kTasks = "[" + task(1, 1, 5, 1, 100) + "," + task(2, 1, 8, 1, 200) + "," + task(3, 7, 1, 1, 300) +
                           "," + task(11, 2, 3, 2, 5) + "," + task(12, 1, 5, 2, 7) + "," + task(21, 1, 1, 3, 1) + "]";

// Reads the ids by position through the keep's index, not from the saved rows. The tests expect
// them in ascending order, while the rows in the document follow the order of the draw.
std::vector<uint16_t> indexedIds() {
  std::vector<uint16_t> ids;
  const MyTaskKeep* keep = MySingleton<MyTaskKeep>::GetInstance();
  for (uint16_t n = 0; n < keep->GetSize(); ++n) ids.push_back(static_cast<uint16_t>((*keep)[n]->id->GetUint()));
  return ids;
}

class MyTaskKeepTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // Must follow the base SetUp, which copies the sample tables over the resource directory and
    // would replace this one, and must precede Start, which loads the tables.
    WriteTable("Mission.json", kTasks);
  }
  static int progressOf(uint16_t id) { return tasks()->GetData(id)->GetProgress(); }
  static TaskState stateOf(uint16_t id) { return tasks()->GetData(id)->GetState(); }
};

TEST_F(MyTaskKeepTest, FirstStartDrawsTheDaysTasks) {
  Start();
  // The table has three money and two diamond tasks and all five are drawn, so the result does not
  // hang on the random seed. The bag task 21 stays out.
  EXPECT_EQ(indexedIds(), (std::vector<uint16_t>{1, 2, 3, 11, 12}));
  // A day stamp is year, month and day followed by two zeros. The clock stands at 15 June 2025, so
  // today is 2025061500 and the next day is 100 more.
  EXPECT_EQ(tasks()->GetNextDay(), 2025061600u);
  const rapidjson::Value& rows = tasks()->GetDocumentForTest()["Data"];
  ASSERT_EQ(rows.Size(), 5u);
  std::set<unsigned> money;
  // A stored row is id, progress, day stamp and state. The ids go into a set because the order
  // among the three money tasks is left to the draw.
  for (rapidjson::SizeType i = 0; i < 3; ++i) money.insert(rows[i][0].GetUint());
  EXPECT_EQ(money, (std::set<unsigned>{1, 2, 3})) << "money tasks are drawn first";
  for (const rapidjson::Value& row : rows.GetArray()) {
    EXPECT_EQ(row[1].GetInt(), 0);
    EXPECT_EQ(row[2].GetUint(), 2025061500u);
    EXPECT_EQ(row[3].GetInt(), TASK_OPEN);
  }
  step(60);
  EXPECT_EQ(Saved("k.bin"), Text(tasks())) << "the draw is saved without a change";
  EXPECT_TRUE(tasks()->Refresh());
  EXPECT_FALSE(tasks()->UpdateTask()) << "once a day";
  Exit();
}

TEST_F(MyTaskKeepTest, ProgressCompletesTasksOnce) {
  Start();
  // One value goes to the three tasks of type 1 at once, whatever they pay: 1 and 2 give money, 12
  // gives diamonds. With targets 5, 8 and 5, a progress of 3 finishes none of them.
  ASSERT_TRUE(tasks()->AddValue(1, 3));
  EXPECT_EQ(progressOf(1), 3);
  EXPECT_EQ(progressOf(2), 3);
  EXPECT_EQ(progressOf(12), 3);
  // Empties the queue so that the count of 3 below stands for the three tasks that finish in the
  // next call.
  MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
  // 3 + 7 = 10 passes the targets 5, 8 and 5, and progress is kept at 10, not cut to the target.
  // The -4 leaves task 11 at 0 without failing the call, whereas a lone negative value further
  // down returns false and is logged.
  ASSERT_TRUE(tasks()->AddValue({{1, 7}, {2, -4}, {7, 0}}));
  EXPECT_EQ(progressOf(1), 10);
  EXPECT_EQ(stateOf(1), TASK_DONE);
  EXPECT_EQ(stateOf(2), TASK_DONE);
  EXPECT_EQ(stateOf(12), TASK_DONE);
  EXPECT_EQ(progressOf(11), 0);
  EXPECT_EQ(MySingleton<MyNoticeMgr>::GetInstance()->GetQueue().size(), 3u);
  EXPECT_EQ(MySingleton<MyNoticeMgr>::GetInstance()->GetQueue().back().title, "Daily task done: Task 1");
  EXPECT_EQ(setKeep()->GetAchievementRemind(), 1);
  ASSERT_TRUE(tasks()->AddValue(1, 4));
  EXPECT_EQ(progressOf(1), 10) << "done tasks count nothing";
  EXPECT_EQ(MySingleton<MyNoticeMgr>::GetInstance()->GetQueue().size(), 3u);

  EXPECT_FALSE(tasks()->AddValue(7, -1));
  EXPECT_EQ(countLines("MyTaskKeep::AddValue Type 7, value -1 is not right\n"), 1u);
  SetClock(2025, 6, 16, 8);
  EXPECT_TRUE(tasks()->AddValue(7, 0));
  EXPECT_EQ(tasks()->GetNextDay(), 2025061600u) << "a value of 0 does not refresh";
  Exit();
}

TEST_F(MyTaskKeepTest, ClaimsPayBeforeTheyMark) {
  Start();
  // Finishes tasks 1 and 12, whose target is 5. Task 2 needs 8 and task 3 counts another type, so
  // the claim on task 3 is refused for its state, and 99 for not being among the day's tasks.
  ASSERT_TRUE(tasks()->AddValue(1, 5));
  EXPECT_FALSE(tasks()->GetReward(3));
  EXPECT_EQ(countLines("MyTaskKeep::GetReward usID_ 3 is in state\n"), 1u);
  EXPECT_FALSE(tasks()->GetReward(99));
  EXPECT_EQ(Warnings(RESULT_NOT_FOUND), 1u);

  // Written straight into the document, past the wallet's own methods, this value makes the wallet
  // refuse the payment. Had the task been marked first, the player would lose the reward; as it
  // is, the same claim succeeds once the value is back at 0.
  player()->GetDocumentForTest()["Money"].SetInt(1);
  EXPECT_FALSE(tasks()->GetReward(1));
  EXPECT_EQ(stateOf(1), TASK_DONE) << "a refused payment leaves the task done";
  player()->GetDocumentForTest()["Money"].SetInt(0);
  ASSERT_TRUE(tasks()->GetReward(1));
  EXPECT_EQ(stateOf(1), TASK_REWARDED);
  EXPECT_EQ(player()->GetMoney(), 100);
  EXPECT_FALSE(tasks()->GetReward(1));
  ASSERT_TRUE(tasks()->GetReward(12));
  EXPECT_EQ(player()->GetDiamond(), 7);
  EXPECT_EQ(player()->GetMoney(), 100);
  Exit();
}

TEST_F(MyTaskKeepTest, TheDayTurnsAtMidnightAndAcrossMonthEnds) {
  SetClock(2025, 1, 31, 23, 59);
  Start();
  ASSERT_TRUE(tasks()->AddValue(7, 1));
  ASSERT_EQ(stateOf(3), TASK_DONE);
  // The next day is the day number plus one with no regard for the month's length: 31 January
  // gives 2025013200. That still sorts above 2025013100 and below 2025020100, so 1 February passes
  // it.
  EXPECT_EQ(tasks()->GetNextDay(), 2025013200u);
  struct Turn {
    int year, month, day, hour;
    bool refreshed;
    uint32_t next;
  };
  // The rows build on one another and must stay in this order. Setting the clock back to 20
  // January neither refreshes nor lowers the stored next day, so the return to 1 February draws
  // nothing new. The jump to 31 December refreshes once, however many days were skipped.
  const std::vector<Turn> turns = {
      {2025, 1, 31, 23, false, 2025013200u}, {2025, 2, 1, 0, true, 2025020200u},
      {2025, 1, 20, 12, false, 2025020200u},  // the clock set back
      {2025, 2, 1, 22, false, 2025020200u},  {2025, 12, 31, 9, true, 2025123200u},
      {2026, 1, 1, 0, true, 2026010200u},
  };
  for (const Turn& t : turns) {
    SetClock(t.year, t.month, t.day, t.hour);
    EXPECT_EQ(tasks()->UpdateTask(), t.refreshed) << t.year << "/" << t.month << "/" << t.day;
    EXPECT_EQ(tasks()->GetNextDay(), t.next) << t.year << "/" << t.month << "/" << t.day;
  }
  EXPECT_EQ(stateOf(3), TASK_OPEN) << "the unclaimed task went with its day";
  EXPECT_EQ(tasks()->GetData(3)->GetDay(), 2026010100u);
  EXPECT_EQ(indexedIds(), (std::vector<uint16_t>{1, 2, 3, 11, 12}));
  Exit();
}

TEST_F(MyTaskKeepTest, StoredTasksAreNeverDrawnTwice) {
  // Row 1 is of today, row 99 has no entry in the table, and row 11 is of the day before. Row 99
  // gets no place in the index but stays in the document, hence 6 rows for 5 usable tasks until
  // the next day's refresh removes it.
  Save("k.bin", R"({"Data":[[1,4,2025061500,0],[99,0,2025061500,0],[11,2,2025061400,1]],"NDC":0})");
  Start();
  EXPECT_EQ(countLines("MyTaskKeep::InitMap 99 is get 0\n"), 1u);
  EXPECT_EQ(indexedIds(), (std::vector<uint16_t>{1, 2, 3, 11, 12}));
  EXPECT_EQ(progressOf(1), 4) << "today's task stays as it was";
  EXPECT_EQ(progressOf(11), 0) << "yesterday's task went and was drawn afresh";
  EXPECT_EQ(tasks()->GetDocumentForTest()["Data"].Size(), 6u);
  SetClock(2025, 6, 16, 1);
  ASSERT_TRUE(tasks()->Refresh());
  EXPECT_EQ(countLines("MyTaskKeep::DeleteOutDateTask delete 99 is not exist in map\n"), 1u);
  EXPECT_EQ(tasks()->GetDocumentForTest()["Data"].Size(), 5u);

  // The four damaged saves hold an id twice, a state of 3, a row one value short and a negative
  // number. Each start gives one save-data warning and still ends with five tasks.
  for (const char* damaged : {R"({"Data":[[1,0,2025061500,0],[1,0,2025061500,0]],"NDC":0})",
                              R"({"Data":[[1,0,2025061500,3]],"NDC":0})", R"({"Data":[[1,0,2025061500]],"NDC":0})",
                              R"({"Data":[],"NDC":-1})"}) {
    // The keeps must go before the damaged file is put in place, because an exit writes what is
    // pending and could overwrite it. The counts are reset so that the one warning belongs to this
    // start.
    Exit();
    Save("k.bin", damaged);
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    Start();
    EXPECT_EQ(Warnings(RESULT_SAVE_DATA), 1u) << damaged;
    EXPECT_EQ(tasks()->GetSize(), 5) << damaged;
  }
  Exit();
}
}  // namespace
