/*
 * Checks the preloader, which works through a list from Data/Preload.json one item per tick and
 * reports its progress as percentages. Start() reports once immediately and schedules ticks if
 * there is something to load; after the last item the ticks end and the list is freed.
 */
#include <gtest/gtest.h>

#include "Base/CoreConstants.h"
#include "Mgr/MyResourceMgr.h"
#include "ShellFixture.h"
#include "engine/core/FileUtils.h"

namespace {

class MyResourceMgrTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    previousRoot = engine::FileUtils::getInstance()->getResourceRoot();
    engine::FileUtils::getInstance()->setResourceRoot(resources.path());
  }
  void TearDown() override {
    preloader()->Destroy();
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot);
    ShellTest::TearDown();
  }
  static MyResourceMgr* preloader() { return MySingleton<MyResourceMgr>::GetInstance(); }
  static bool ticking() {
    // The key and the target have to match those the manager schedules with, or the checks that
    // nothing is ticking would pass without meaning.
    return engine::Director::getInstance()->getScheduler()->isScheduled("MyResourceMgr::Preload", preloader());
  }

  TempDir resources;
  std::string previousRoot;
};

TEST_F(MyResourceMgrTest, EmptyListReportsOneHundredAtOnce) {
  EventRecorder<int32_t> percents(kEventLoadUpdate);
  preloader()->Start();
  EXPECT_EQ(percents.got, (std::vector<int32_t>{100}));
  EXPECT_FALSE(ticking());
  step(3);
  EXPECT_EQ(percents.got, (std::vector<int32_t>{100}));
}

TEST_F(MyResourceMgrTest, OneItemPerTickThenTheListIsFreed) {
  resources.write("Data/Preload.json", R"([
    {"Type": 3, "Format": 0, "Load": 1, "Unload": 0, "Param1": ""},
    {"Type": 2, "Format": 0, "Load": 1, "Unload": 0, "Param1": "UI/Missing.csb", "Param2": ""},
    {"Type": 7, "Format": 2, "Load": 1, "Unload": 0, "Param1": "Combine/X.plist", "Param2": "Combine/X.png"}
  ])");
  preloader()->InitData();
  ASSERT_EQ(preloader()->GetDataCount(), 3u);

  EventRecorder<int32_t> percents(kEventLoadUpdate);
  preloader()->Start();
  EXPECT_EQ(percents.got, (std::vector<int32_t>{0}));
  EXPECT_TRUE(ticking());
  step(5);
  // Percentages are rounded down: 1 of 3 gives 33 and 2 of 3 gives 66. Three of the five steps do
  // the work, and the other two report nothing more.
  EXPECT_EQ(percents.got, (std::vector<int32_t>{0, 33, 66, 100}));
  EXPECT_EQ(countLines("MyResourceMgr::Preload unsupport 7\n"), 1u);
  EXPECT_EQ(preloader()->GetDataCount(), 0u);
  EXPECT_FALSE(ticking());

  // A later start (after a restart) finds the list empty.
  percents.got.clear();
  preloader()->Start();
  EXPECT_EQ(percents.got, (std::vector<int32_t>{100}));
}

}  // namespace
