// Login rewards into the gift box: one reward per running event and date, around midnight, month
// ends, event windows, day numbers with gaps, a clock set back, and a gift box that refuses.
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "Keep/StateFixture.h"
#include "Mgr/MyNoticeMgr.h"

namespace {
// Times are year, month, day and hour, so 2025061523 is 23 h on 15 June 2025. A row of EventAwards
// is day number, item, count: [1,3,100] pays item 3 a hundred times on day 1.
constexpr const char* kEvents = R"([
  {"EventID":"A_Week","EventStart":2025060100,"EventEnd":2025063023,"EventExp":"Week, day %d","EventAwards":[[1,3,100],[2,1,500]],"EventName":"A"},
  {"EventID":"B_Gaps","EventStart":2025060100,"EventEnd":2025123123,"EventExp":"Gaps, day %d","EventAwards":[[1,1,10],[3,1,30],[7,1,70]],"EventName":"B"},
  {"EventID":"C_Empty","EventStart":2025060100,"EventEnd":2025123123,"EventExp":"","EventAwards":[],"EventName":"C"},
  {"EventID":"D_Later","EventStart":2026010100,"EventEnd":2026123123,"EventExp":"","EventAwards":[[1,1,1]],"EventName":"D"},
  {"EventID":"E_OneDay","EventStart":2025061500,"EventEnd":2025061523,"EventExp":"","EventAwards":[[1,1,5],[2,1,6]],"EventName":"E"}])";

/// The presents after the first `from`, as "source:item:count:day".
std::vector<std::string> presentsFrom(uint16_t from) {
  std::vector<std::string> out;
  const MyPresentKeep* box = MySingleton<MyPresentKeep>::GetInstance();
  for (uint16_t n = from; n < box->GetSize(); ++n) {
    const OnePresentKeep* present = (*box)[n];
    out.push_back(std::string(present->GetSourceID()) + ":" + std::to_string(present->GetItem()) + ":" +
                  std::to_string(present->GetNumber()) + ":" + std::to_string(present->GetSourceNumber()));
  }
  return out;
}

class MyMissionKeepTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    WriteTable("Event.json", kEvents);
  }
};

TEST_F(MyMissionKeepTest, EachRunningEventPaysOncePerDate) {
  struct Entry {
    int month, day, hour, minute;
    std::vector<std::string> paid;
  };
  // B_Gaps shows the rule for gaps: each paid date raises its count by one, and the reward is the
  // first row whose day is not below that count. Count 2 on 16 June takes row 3, counts 4 to 7
  // take row 7, and count 8 on 4 July finds no row. Dates without a check, 18 to 29 June, do not
  // raise the count, and the clock set back to 20 June pays nothing.
  const std::vector<Entry> entries = {
      {6, 15, 12, 0, {"A_Week:3:100:1", "B_Gaps:1:10:1", "E_OneDay:1:5:1"}},
      {6, 15, 23, 59, {}},
      {6, 16, 0, 1, {"A_Week:1:500:2", "B_Gaps:1:30:3"}},
      {6, 17, 9, 0, {"B_Gaps:1:30:3"}},
      {6, 30, 23, 0, {"B_Gaps:1:70:7"}},
      {7, 1, 0, 0, {"B_Gaps:1:70:7"}},
      {7, 1, 5, 0, {}},
      {6, 20, 8, 0, {}},
      {7, 2, 8, 0, {"B_Gaps:1:70:7"}},
      {7, 3, 8, 0, {"B_Gaps:1:70:7"}},
      {7, 4, 8, 0, {}},
  };
  SetClock(2025, 6, 15, 12);
  Start();
  for (const Entry& e : entries) {
    SetClock(2025, e.month, e.day, e.hour, e.minute);
    // The box keeps earlier presents, so the size before the check marks where this entry's own
    // begin.
    const uint16_t before = presents()->GetSize();
    MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
    missions()->MissionCheck();
    EXPECT_EQ(presentsFrom(before), e.paid) << e.month << "/" << e.day << " " << e.hour << ":" << e.minute;
    EXPECT_EQ(MySingleton<MyNoticeMgr>::GetInstance()->GetQueue().size(), e.paid.size());
  }
  // The pair is the number of paid dates and the hour of the last payment; C_Empty has paid
  // nothing and stays at zero.
  EXPECT_EQ(missions()->GetMissionData("A_Week"), std::make_pair(2, 2025061600u));
  EXPECT_EQ(missions()->GetMissionData("B_Gaps"), std::make_pair(7, 2025070308u));
  EXPECT_EQ(missions()->GetMissionData("C_Empty"), std::make_pair(0, 0u));
  step(60);
  EXPECT_EQ(Saved("h.bin"), R"({"Mission":[{"ID":"A_Week","N":2,"L":2025061600},{"ID":"B_Gaps","N":7,"L":2025070308},)"
                            R"({"ID":"E_OneDay","N":1,"L":2025061512}]})");
  Exit();
}

TEST_F(MyMissionKeepTest, TheNoticeNamesTheRewardAsTheGiftBoxDoes) {
  Start();
  missions()->MissionCheck();
  const std::list<NoticeData>& queue = MySingleton<MyNoticeMgr>::GetInstance()->GetQueue();
  ASSERT_EQ(queue.size(), 3u);
  // New notices go to the front of the queue, so the back holds the first event paid, A_Week, and
  // the front holds E_OneDay.
  const NoticeData& first = queue.back();
  EXPECT_EQ(first.title, "Week, day 1") << "the event's gift-box line for that day";
  EXPECT_EQ(first.text, "You received Small Power Crystal x100. Collect it from the gift box.");
  EXPECT_EQ(std::next(queue.rbegin())->title, "Gaps, day 1");
  EXPECT_EQ(queue.front().title, "") << "an event without a line gives an empty title";
  Exit();
}

TEST_F(MyMissionKeepTest, ARewardTheGiftBoxRefusesIsNotCounted) {
  Start();
  // Changing the number behind the keep's back leaves its check value stale, which makes the box
  // refuse every present.
  presents()->GetDocumentForTest()["NUID"].SetUint(40);
  missions()->MissionCheck();
  EXPECT_EQ(missions()->GetMissionData("A_Week"), std::make_pair(0, 0u));
  for (const NoticeData& notice : MySingleton<MyNoticeMgr>::GetInstance()->GetQueue())
    EXPECT_NE(notice.type, 8) << "only the gift box's error";
  presents()->GetDocumentForTest()["NUID"].SetUint(1);
  // The refused check recorded no payment, so a second check on the same date still pays day 1 of
  // the three running events.
  missions()->MissionCheck();
  EXPECT_EQ(missions()->GetMissionData("A_Week").first, 1);
  EXPECT_EQ(presents()->GetSize(), 3);
  Exit();
}
}  // namespace
