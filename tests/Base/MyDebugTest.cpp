// The reporting channel: what each entry point writes to the device log, posts to the server log
// (the exact bytes at a loopback server) and queues as a notice, and the restart of an error notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/DateStamp.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/ServerSettings.h"
#include "Data/MyNotifyDataMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Scene/LogoScene.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"

namespace {
// Each test calls a reporting method of MyDebug and compares up to four results: the captured log
// lines, the bodies received by the loopback server, the notice queue and the counters. The row
// built here is the table entry from which an error notice takes its title and text, so it has to
// be added before an error can queue one. Posts arrive on their own time, so posts() waits for
// them, while log lines and notices are checked straight after the call.
NotifyData errorRow(const std::string& description) {
  NotifyData row;
  row.type = 1;
  row.showType = 1;
  row.title = "Error";
  row.description = description;
  return row;
}

class MyDebugTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server_.routes().Post("/log", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    // One request per connection, which is why the posts of a test may arrive in a different order
    // from the reports.
    server_.routes().set_keep_alive_max_count(1);
    server_.start();
    // Has to follow the start of the server, whose address it takes, and precede the first report,
    // or the posts would go elsewhere.
    ServerSettings::SetServerHost(server_.url(""));
    MySingleton<MyNotifyDataMgr>::GetInstance()->AddData(errorRow("Error code %d"));
  }

  static MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
  static MyNoticeMgr* notices() { return MySingleton<MyNoticeMgr>::GetInstance(); }
  /// The bodies of the posts once `count` have arrived.
  std::vector<std::string> posts(size_t count) {
    // Waits for at least count posts and returns all that are there, so a caller that must rule
    // out extra ones checks the size itself.
    EXPECT_TRUE(waitFor([&] { return server_.received().size() >= count; })) << "posts expected: " << count;
    std::vector<std::string> bodies;
    for (const auto& r : server_.received()) {
      EXPECT_EQ(r.path, "/log");
      EXPECT_EQ(r.method, "POST");
      bodies.push_back(r.body);
    }
    return bodies;
  }

  LoopbackHttpServer server_;
};

TEST_F(MyDebugTest, LogWritesOnlyEnabledCategories) {
  debug()->Log(LOG_LIFECYCLE, "MySceneMgr::Create");
  EXPECT_TRUE(lines().empty());
  debug()->Log(LOG_BATTLE, "Player blood %d/%d", 40, 80);
  EXPECT_EQ(lines(), std::vector<std::string>{"Player blood 40/80\n"});
  // -2 has all bits set but the lowest, so a single category is off, the one whose line was
  // dropped above.
  EXPECT_EQ(debug()->GetLogMask(), -2);
}

TEST_F(MyDebugTest, EachEntryPointLogsPostsAndNotifiesAsItShould) {
  // A format for snprintf: the two %s take the code and the message. In the raw string \n stays a
  // backslash and an n, as the line feed is escaped in the posted JSON.
  const std::string sent = R"(Sent: {"PlayerID":0,"LogID":%s,"Message":"%s\n"})";
  auto sentLine = [&](const char* id, const char* message) {
    char text[256];
    std::snprintf(text, sizeof text, sent.c_str(), id, message);
    return std::string(text) + "\n";
  };

  // Info writes just the line about the post, not its text on a line of its own, as Warn and Error
  // do.
  debug()->Info(LOG_PAYMENT, "MyPaymentMgr::PayStart %d", 7);
  EXPECT_EQ(lines(), std::vector<std::string>{sentLine("3", "MyPaymentMgr::PayStart 7")});
  clearLines();

  debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::Add fail because full");
  EXPECT_EQ(lines(), (std::vector<std::string>{"MyPetKeep::Add fail because full\n",
                                               sentLine("1007", "MyPetKeep::Add fail because full")}));
  EXPECT_FALSE(notices()->HasNotice());
  clearLines();

  debug()->Error(RESULT_CREATE_FAIL, "Monster::Create fail");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Monster::Create fail\n", sentLine("1002", "Monster::Create fail")}));
  ASSERT_EQ(notices()->GetQueue().size(), 1u);
  // A reference into the queue, so it is read before the next notice is pushed.
  const NoticeData& error = notices()->GetQueue().front();
  EXPECT_EQ(error.type, 1);
  EXPECT_EQ(error.title, "Error");
  EXPECT_EQ(error.text, "Error code 1002");
  EXPECT_TRUE(error.firstCallback);
  EXPECT_FALSE(error.secondCallback);
  clearLines();

  debug()->Notice(5, "MyServiceMgr::ReadPlayerFinish error(%d)", 5);
  EXPECT_EQ(lines(), std::vector<std::string>{"MyServiceMgr::ReadPlayerFinish error(5)\n"});
  // The newer notice stands at the front. It has no callback, unlike the error's, which offers the
  // restart.
  ASSERT_EQ(notices()->GetQueue().size(), 2u);
  EXPECT_EQ(notices()->GetQueue().front().text, "Error code 5");
  EXPECT_FALSE(notices()->GetQueue().front().firstCallback);

  // Four reports but three posts: Notice writes its line and queues, and sends nothing to the
  // server.
  std::vector<std::string> bodies = posts(3);
  std::sort(bodies.begin(), bodies.end());  // each post has a connection of its own: any order
  // Sorted as text, so 1002 and 1007 come before 3.
  EXPECT_EQ(bodies, (std::vector<std::string>{R"({"PlayerID":0,"LogID":1002,"Message":"Monster::Create fail\n"})",
                                              R"({"PlayerID":0,"LogID":1007,"Message":"MyPetKeep::Add fail because full\n"})",
                                              R"({"PlayerID":0,"LogID":3,"Message":"MyPaymentMgr::PayStart 7\n"})"}));
  EXPECT_EQ(debug()->GetWarnCount(RESULT_NOT_ENOUGH), 1u);
  EXPECT_EQ(debug()->GetErrorCount(RESULT_CREATE_FAIL), 1u);
}

TEST_F(MyDebugTest, PostsCarryTheLastPlayerIdAndLongMessagesAreCut) {
  debug()->_SetPlayerID(-1);
  const std::string longText(3000, 'x');
  debug()->Warn(RESULT_PLAIN, "%s", longText.c_str());
  // Of the 3000 characters 2044 are kept, and the line feed is added after the cut.
  const std::string cut = std::string(2044, 'x') + "\n";
  ASSERT_FALSE(lines().empty());
  EXPECT_EQ(lines().front(), cut);
  EXPECT_EQ(posts(1).front(), R"({"PlayerID":-1,"LogID":0,"Message":")" + std::string(2044, 'x') + R"(\n"})");
}

TEST_F(MyDebugTest, ARepeatedReportIsWrittenAndPostedOnceThenAtEachPowerOfTen) {
  // The thousand calls leave four lines, at the 1st, 10th, 100th and 1000th. A different argument
  // gives a different text and a different code a different report, so the two calls below each
  // start afresh, which makes six lines and six posts.
  for (int i = 0; i < 1000; ++i) debug()->Warn(RESULT_NOT_FOUND, "MySkillDataMgr::GetData can't find %d", 0);
  debug()->Warn(RESULT_NOT_FOUND, "MySkillDataMgr::GetData can't find %d", 1);
  debug()->Warn(RESULT_BAD_ID, "MySkillDataMgr::GetData can't find %d", 0);  // another code: another report
  const std::vector<std::string> reports = [&] {
    std::vector<std::string> written;
    for (const std::string& line : lines())
      if (line.rfind("Sent: ", 0) != 0) written.push_back(line);
    return written;
  }();
  EXPECT_EQ(reports, (std::vector<std::string>{"MySkillDataMgr::GetData can't find 0\n",
                                               "MySkillDataMgr::GetData can't find 0 (reported 10 times)\n",
                                               "MySkillDataMgr::GetData can't find 0 (reported 100 times)\n",
                                               "MySkillDataMgr::GetData can't find 0 (reported 1000 times)\n",
                                               "MySkillDataMgr::GetData can't find 1\n",
                                               "MySkillDataMgr::GetData can't find 0\n"}));
  EXPECT_EQ(posts(6).size(), 6u);
  EXPECT_EQ(debug()->GetWarnCount(RESULT_NOT_FOUND), 1001u) << "the summary still counts every report";
  EXPECT_EQ(debug()->GetWarnCount(), 1002u);

  // An error repeated is written once, and still shows its notice every time.
  for (int i = 0; i < 3; ++i) debug()->Error(RESULT_CREATE_FAIL, "Monster::Create fail");
  EXPECT_EQ(countLines("Monster::Create fail\n"), 1u);
  EXPECT_EQ(notices()->GetQueue().size(), 3u);
  EXPECT_EQ(debug()->GetErrorCount(), 3u);

  // A text at the length limit keeps its count whole.
  const std::string longText(3000, 'x');
  for (int i = 0; i < 10; ++i) debug()->Warn(RESULT_PLAIN, "%s", longText.c_str());
  // The suffix " (reported 10 times)" is 20 characters long, and the text gives up that many to
  // make room: 2024 are left.
  EXPECT_EQ(countLines(std::string(2044 - 20, 'x') + " (reported 10 times)\n"), 1u);
}

TEST_F(MyDebugTest, TheServerLogTakesABoundedNumberOfPostsAMinuteOfTheGameClock) {
  SetClockTime(1798794000);  // a whole minute
  // The number makes each text distinct; equal ones would be held back as repeats before the limit
  // could matter. With a limit of 30, rows 0 to 29 are posted and rows 30 to 34 are not.
  for (int i = 0; i < MyDebug::kMostPostsPerMinute + 5; ++i) debug()->Warn(RESULT_DATA_TABLE, "row %d", i);
  EXPECT_EQ(debug()->GetWarnCount(), static_cast<uint64_t>(MyDebug::kMostPostsPerMinute + 5));
  EXPECT_EQ(countLines("row 34\n"), 1u) << "every distinct report is still written";
  // The last second of the same minute, so this report becomes the sixth that is not posted. One
  // second later a new minute begins, and its first post carries that number.
  SetClockTime(1798794059);
  debug()->Warn(RESULT_DATA_TABLE, "late in the minute");
  SetClockTime(1798794060);
  debug()->Warn(RESULT_DATA_TABLE, "the next minute");
  SetClockTime(std::nullopt);
  const std::vector<std::string> bodies = posts(MyDebug::kMostPostsPerMinute + 1);
  ASSERT_EQ(bodies.size(), static_cast<size_t>(MyDebug::kMostPostsPerMinute + 1));
  const auto posted = [&](const std::string& message) {
    return std::count_if(bodies.begin(), bodies.end(),
                         [&](const std::string& body) { return body.find(message) != std::string::npos; });
  };
  EXPECT_EQ(posted("\"row 29\\n\""), 1);
  EXPECT_EQ(posted("\"row 30\\n\""), 0);
  EXPECT_EQ(posted("late in the minute"), 0);
  EXPECT_EQ(posted(R"("the next minute\n(6 earlier reports not posted)\n")"), 1);
}

TEST_F(MyDebugTest, NoticeTextsAreTableFormatsFilledSafely) {
  struct Case {
    const char* description;
    const char* text;
  };
  const Case cases[] = {
      {"Error code %d", "Error code 1006"},
      {"%05d%%", "01006%"},
      {"Error %s %n", "Error %s %n"},  // not the conversion the code fills: shown as it stands
      {"%d %d", "%d %d"},
      {"no code", "no code"},
  };
  for (const Case& c : cases) {
    MySingleton<MyNotifyDataMgr>::GetInstance()->AddData(errorRow(c.description));
    // Empties the queue, so the notice looked at below belongs to this case and not to the one
    // before.
    notices()->ClearNotice();
    debug()->ToNotify(RESULT_SAVE_DATA);
    ASSERT_TRUE(notices()->HasNotice()) << c.description;
    EXPECT_EQ(notices()->GetQueue().front().text, c.text) << c.description;
  }
  MySingleton<MyNotifyDataMgr>::GetInstance()->AddData(errorRow(std::string(400, 'y')));
  notices()->ClearNotice();
  debug()->ToNotify(RESULT_SAVE_DATA);
  // The notice text has its own limit, far shorter than that of a log line: 255 of the 400
  // characters remain.
  EXPECT_EQ(notices()->GetQueue().front().text.size(), 255u);
}

TEST_F(MyDebugTest, ErrorWithoutNotifyRowWarnsAndQueuesNothing) {
  // Drops the row that SetUp added. The error is still counted under its own code, and the failed
  // lookup adds a warning under another.
  MySingleton<MyNotifyDataMgr>::GetInstance()->Destroy();
  debug()->Error(RESULT_SAVE_DATA, "Keepable check fail");
  EXPECT_EQ(debug()->GetWarnCount(RESULT_NOT_FOUND), 1u);
  EXPECT_EQ(debug()->GetErrorCount(RESULT_SAVE_DATA), 1u);
  EXPECT_FALSE(notices()->HasNotice());
}

TEST_F(MyDebugTest, RestartFromTheNoticeRunsAtTheFrameBoundaryOnAPausedScene) {
  engine::Director* director = engine::Director::getInstance();
  director->runWithScene(LogoScene::CreateScene());
  step();
  engine::Scene* old = director->getRunningScene();
  // The extra reference keeps the old scene alive past its replacement. Its children can still be
  // read, and no new scene can be given its address, which would spoil the comparison of pointers
  // below.
  old->retain();
  debug()->Error(RESULT_SAVE_DATA, "Keepable check fail");
  debug()->Notice(9, "another");
  NoticeData error;
  notices()->GetNextNotice(error);  // the newest, the notice without restart
  notices()->GetNextNotice(error);
  // Both notices have been taken out by now; putting one back gives the callback a queue to clear.
  notices()->PushNotice(error);
  enableLifecycleTraces();
  clearLines();

  error.firstCallback(error.userData);
  EXPECT_FALSE(notices()->HasNotice());
  EXPECT_TRUE(old->getChildren().front()->isPaused());
  EXPECT_TRUE(lines().empty()) << "nothing is destroyed inside the button's callback";

  step();
  // MySceneMgr is the first to be destroyed and MyTreasureDataMgr the last to be created, so one
  // trace of each shows that the single frame ran the restart from end to end.
  EXPECT_EQ(countLines("MySceneMgr::Destroy\n"), 1u);
  EXPECT_EQ(countLines("MyTreasureDataMgr::Create\n"), 1u);
  EXPECT_NE(director->getRunningScene(), old);
  EXPECT_EQ(director->getRunningScene()->getName(), "LogoScene");
  old->release();
}
}  // namespace
