// The singleton groups walked through their lifecycle steps: the traces of every all-runner in
// order, the base group's reverse destroy, the same objects across a restart, and (in a fresh
// process) what the launch itself builds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <regex>

#include "App/GameApplication.h"
#include "App/Lifecycle.h"
#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "App/SingletonTable.h"
#include "Base/CoreConstants.h"
#include "Base/DateStamp.h"
#include "Data/StageData.h"
#include "Keep/MyPetKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/FacebookPlugin.h"
#include "support/GameFixture.h"

namespace {
// The expected traces are built from lists of names: traces() joins each name with a step, and
// lifecycleLines() picks the matching lines out of the captured log for comparison. The lists hold
// 18 managers, 11 keeps and 23 tables, 52 singletons in all, and their order is part of what is
// tested. The singletons outlive a single test, so the launch, which has to build them itself, is
// checked in a child process that answers through its exit code.
const std::vector<std::string> kManagersCreate = {
    "MySceneMgr",   "MyScreenMgr",   "MyGameStateMgr", "MyConsoleMgr", "MyNoticeMgr", "MyTimeMgr",
    "MyControlMgr", "MyContactMgr",  "MyUIMgr",        "MyAudioMgr",   "MyResourceMgr", "MyItemMgr",
    "MyServiceMgr", "MyFriendMgr",   "MyFBMgr",        "MyPaymentMgr", "MyBattleMgr",   "MyPlatformMgr"};
// Differs from the create order in one place: MyUIMgr comes before MyContactMgr. A manager added
// to one list has to be added to the other.
const std::vector<std::string> kManagersLater = {
    "MySceneMgr",   "MyScreenMgr",  "MyGameStateMgr", "MyConsoleMgr", "MyNoticeMgr",   "MyTimeMgr",
    "MyControlMgr", "MyUIMgr",      "MyContactMgr",   "MyAudioMgr",   "MyResourceMgr", "MyItemMgr",
    "MyServiceMgr", "MyFriendMgr",  "MyFBMgr",        "MyPaymentMgr", "MyBattleMgr",   "MyPlatformMgr"};
const std::vector<std::string> kKeeps = {"MySetKeep",    "MyPlayerKeep",  "MySkillKeep",   "MyTalentKeep",
                                         "MyPetKeep",    "MyPropKeep",    "MyBuffKeep",    "MyMissionKeep",
                                         "MyPresentKeep", "MyAchieveKeep", "MyTaskKeep"};
const std::vector<std::string> kTables = {
    "MyMsgDataMgr",     "MyAdDataMgr",         "MyAudioDataMgr",    "MyNotifyDataMgr",   "MyAnimDataMgr",
    "MyIntensifyDataMgr", "MyGiftDataMgr",     "MyTalentDataMgr",   "MyEffectDataMgr",   "MySkillDataMgr",
    "MySkillLevelDataMgr", "MyCreationDataMgr", "MyPetBaseDataMgr", "MyPetLvDataMgr",    "MyPetDestroyDataMgr",
    "MyPetEggDataMgr",  "MyPropDataMgr",       "MyMissionDataMgr",  "MyAchieveDataMgr",  "MyTaskDataMgr",
    "MyMonsterDataMgr", "MyStageDataMgr",      "MyTreasureDataMgr"};
// The load order: the gift table loads the talents, the effect table the skills and creations.
const std::vector<std::string> kTablesLoad = {
    "MyMsgDataMgr",     "MyAdDataMgr",       "MyAudioDataMgr",    "MyNotifyDataMgr",  "MyAnimDataMgr",
    "MyIntensifyDataMgr", "MyGiftDataMgr",   "MyTalentDataMgr",   "MyEffectDataMgr",  "MySkillDataMgr",
    "MyCreationDataMgr", "MySkillLevelDataMgr", "MyPetBaseDataMgr", "MyPetLvDataMgr", "MyPetDestroyDataMgr",
    "MyPetEggDataMgr",  "MyPropDataMgr",     "MyMissionDataMgr",  "MyAchieveDataMgr", "MyTaskDataMgr",
    "MyMonsterDataMgr", "MyStageDataMgr",    "MyTreasureDataMgr"};

// The names come in by value, so the shared lists stay whole. The remaining names keep their
// order, and a name in out that is not in the list changes nothing.
std::vector<std::string> without(std::vector<std::string> names, const std::vector<std::string>& out) {
  std::erase_if(names, [&](const std::string& n) { return std::find(out.begin(), out.end(), n) != out.end(); });
  return names;
}

// Groups are joined in the order given, so "Load" with the managers first yields
// "MySceneMgr::Load" and a line feed as its first line.
std::vector<std::string> traces(const std::string& step, const std::vector<std::vector<std::string>>& groups) {
  std::vector<std::string> lines;
  for (const auto& group : groups)
    for (const auto& name : group) lines.push_back(name + "::" + step + "\n");
  return lines;
}

/// The captured lines that are lifecycle traces: "<class>::<step or class>" and a line feed.
std::vector<std::string> lifecycleLines(const std::vector<std::string>& lines) {
  // Static, so the pattern is built once. The last alternative admits constructor traces such as
  // "MyFBMgr::MyFBMgr"; the whole line must match, so a message like "MyPaymentMgr::PayStart 7" is
  // left out.
  static const std::regex trace(R"(My\w+::(Create|Load|Bind|Start|Destroy|My\w+)\n)");
  std::vector<std::string> out;
  for (const auto& line : lines)
    if (std::regex_match(line, trace)) out.push_back(line);
  return out;
}

class LifecycleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The lifecycle category is off by default, and without this call the captured lines would
    // hold no traces to compare.
    enableLifecycleTraces();
  }
};

TEST_F(LifecycleTest, EveryAllRunnerTracesItsMembersInOrder) {
  const auto create = traces("Create", {kManagersCreate, kKeeps, kTables});
  auto load = traces("Load", {kManagersLater, kKeeps, kTablesLoad});
  // The effect table is destroyed once loading is over, so its trace follows the 52 load traces
  // and makes 53. From then on it is absent from the other steps, which is why bind and destroy
  // expect 51.
  load.push_back("MyEffectDataMgr::Destroy\n");
  const auto bind = traces("Bind", {kManagersLater, kKeeps, without(kTables, {"MyEffectDataMgr"})});
  // MyResourceMgr leaves no start trace, so with the effect table also gone 50 of the 52 remain.
  const auto start =
      traces("Start", {without(kManagersLater, {"MyResourceMgr"}), kKeeps, without(kTables, {"MyEffectDataMgr"})});
  const auto destroy = traces("Destroy", {kManagersLater, kKeeps, without(kTables, {"MyEffectDataMgr"})});

  struct Case {
    const char* runner;
    void (*run)();
    // A reference to one of the vectors above, which must outlive the table of cases.
    const std::vector<std::string>& expected;
    size_t count;
  };
  // The order of the rows matters, as each runner works on the state the one before it left. The
  // counts are written out as numbers so that a name dropped from a shared list is noticed even
  // where the runner drops it too.
  const Case cases[] = {{"CreateAll", &CreateAll, create, 52}, {"LoadAll", &LoadAll, load, 53},
                        {"BindAll", &BindAll, bind, 51},       {"StartAll", &StartAll, start, 50},
                        {"DestroyAll", &DestroyAll, destroy, 51}};
  for (const Case& c : cases) {
    clearLines();
    c.run();
    const auto got = lifecycleLines(lines());
    EXPECT_EQ(got.size(), c.count) << c.runner;
    EXPECT_EQ(got, c.expected) << c.runner;
  }
}

TEST_F(LifecycleTest, BaseGroupDestroysInReverse) {
  // Turns the entries of the group into object pointers, so the comparison is by identity and not
  // by name.
  auto order = [](LifecycleStep step) {
    std::vector<Singletonable*> members;
    for (const SingletonEntry* e : GroupOrder(SingletonGroup::Base, step)) members.push_back(e->instance());
    return members;
  };
  Singletonable* debug = MySingleton<MyDebug>::GetInstance();
  Singletonable* setUp = MySingleton<MySetUp>::GetInstance();
  Singletonable* global = MySingleton<MyGlobal>::GetInstance();
  const std::vector<Singletonable*> forward = {debug, setUp, global};
  for (LifecycleStep s : {LifecycleStep::Create, LifecycleStep::Load, LifecycleStep::Bind, LifecycleStep::Start})
    EXPECT_EQ(order(s), forward);
  EXPECT_EQ(order(LifecycleStep::Destroy), (std::vector<Singletonable*>{global, setUp, debug}));
}

TEST_F(LifecycleTest, RestartKeepsTheSameObjectsAndRegistersNothingTwice) {
  MyTimeMgr* time = MySingleton<MyTimeMgr>::GetInstance();
  MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  const size_t sceneListeners = dispatcher->listenerCount(kEventSceneChange);
  const size_t stateListeners = dispatcher->listenerCount(kEventGameStateChange);
  // The fixed numbers pin the starting point. Comparing only before with after would also pass if
  // both were wrong by the same amount.
  EXPECT_EQ(sceneListeners, 6u);
  EXPECT_EQ(stateListeners, 5u);

  MyBattleMgr* battle = MySingleton<MyBattleMgr>::GetInstance();
  StageData stage;
  stage.id = 1;
  // Gives the battle manager a stage to lose; otherwise the null check after the restart would
  // prove nothing.
  ASSERT_TRUE(battle->SetStage(&stage));
  MySingleton<MyDebug>::GetInstance()->ReStart();
  step();
  EXPECT_EQ(battle->GetStage(), nullptr) << "the stage row went with the tables";
  EXPECT_EQ(MySingleton<MyTimeMgr>::GetInstance(), time);
  EXPECT_EQ(MySingleton<MyPetKeep>::GetInstance(), pets);
  EXPECT_EQ(dispatcher->listenerCount(kEventSceneChange), sceneListeners);
  EXPECT_EQ(dispatcher->listenerCount(kEventGameStateChange), stateListeners);
  // 51 destroy traces, then 52 create traces: no constructor ran again.
  EXPECT_EQ(lifecycleLines(lines()).size(), 51u + 52u);
}

TEST_F(LifecycleTest, CreateAllSeedsTheGeneratorFromTheGameClock) {
  const std::time_t pinned = 1798794000;
  // With the clock held still, both CreateAll calls seed with the same second, so the first number
  // drawn after each must agree.
  SetClockTime(pinned);
  CreateAll();
  const int32_t first = NextRandom();
  CreateAll();
  const int32_t second = NextRandom();
  // The pinned time is shared state and would otherwise carry over into later tests.
  SetClockTime(std::nullopt);
  EXPECT_EQ(first, second);
  // Shows that the seed is the clock value itself and not just some constant. 1798794000 is below
  // 2147483647, so the cast keeps it whole.
  SeedRandom(static_cast<int32_t>(pinned));
  EXPECT_EQ(NextRandom(), first);
}

// The launch in a process of its own, so that it makes the first GetInstance() calls of the run.
// The child reports what it found on standard error and exits 0 only when everything holds.
void launchInFreshProcess() {
  bool ok = true;
  // Records a failure and goes on, so one run of the child names each thing that is wrong.
  auto check = [&ok](bool good, const std::string& what) {
    if (!good) std::cerr << "failed: " << what << "\n";
    ok = ok && good;
  };
  std::vector<std::string> captured;
  engine::DeviceLog::setEcho(false);
  engine::DeviceLog::setCapture([&](engine::LogPriority, const std::string& tag, const std::string& text) {
    if (tag == MyDebug::kLogTag) captured.push_back(text);
  });
  engine::Director* director = engine::Director::getInstance();
  // -1 sets all the bits of the mask, the lifecycle category among them. It has to come before the
  // launch, whose traces would otherwise not be captured.
  MySingleton<MyDebug>::GetInstance()->SetLogMaskForTest(-1);
  check(director->getOpenGLView() == nullptr, "no view before the launch");
  size_t linesAtAnnouncement = 0;
  director->getEventDispatcher()->addCustomEventListener(kEventSceneChange, 100, [&](engine::EventCustom*) {
    // Keeps the count found at the first announcement that has traces before it; later
    // announcements find it set and leave it alone.
    if (linesAtAnnouncement == 0) linesAtAnnouncement = lifecycleLines(captured).size();
  });

  GameApplication app;
  app.initGLContextAttrs();
  const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
  check(attrs.redBits == 8 && attrs.greenBits == 8 && attrs.blueBits == 8 && attrs.alphaBits == 8 &&
            attrs.depthBits == 24 && attrs.stencilBits == 8,
        "context attributes 8/8/8/8/24/8");
  check(app.applicationDidFinishLaunching(), "launch returns true");
  check(engine::FacebookPlugin::getInstance()->isInitialised(), "the Facebook plug-in initialised");
  check(director->getOpenGLView() && director->getOpenGLView()->getName() == "Tibolo", "a view named Tibolo");
  check(!director->isDisplayStats(), "statistics off");
  // The comparison is exact, so the expected value must also be divided as float and then widened;
  // 1.0 / 60.0 in double is a different number.
  check(director->getAnimationInterval() == static_cast<double>(1.0f / 60.0f), "frame interval 0.016666668");

  auto lifecycle = lifecycleLines(captured);
  std::vector<std::string> expected = traces("Create", {kManagersCreate, kKeeps, kTables});
  auto fb = std::find(expected.begin(), expected.end(), "MyFBMgr::Create\n");
  // In a new process the launch constructs this manager, and its constructor leaves a trace too.
  // That adds one line to the 52 create traces.
  expected.insert(fb, "MyFBMgr::MyFBMgr\n");
  check(lifecycle == expected, "53 lines, the constructor's right before MyFBMgr::Create");
  check(linesAtAnnouncement == 53, "all 53 written before the logo scene announces itself");
  auto* dispatcher = director->getEventDispatcher();
  check(dispatcher->listenerCount(kEventSceneChange) == 6 + 1, "six scene-change listeners and the test's");
  check(dispatcher->listenerCount(kEventGameStateChange) == 5, "five game-state listeners");
  check(dispatcher->listenerCount(kEventSetChange) == 1 && dispatcher->listenerCount(kEventSkillUp) == 1,
        "one settings and one skill-up listener");
  check(MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot() != nullptr, "the logo scene announced itself");
  director->reset();
  // Leaving by exit does not unwind the function, so the destructor of app does not run, and the
  // locals that the listeners hold by reference are not destroyed.
  std::exit(ok ? 0 : 1);
}

TEST(LifecycleLaunchTest, LaunchBuildsTheViewThenCreatesEverySingletonOnce) {
  // In this style the child starts the test program anew instead of continuing from a copy of the
  // parent, so singletons built by earlier tests do not exist in it. A plain TEST is used for the
  // same end: no fixture runs before the launch.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(launchInFreshProcess(), ::testing::ExitedWithCode(0), "");
}
}  // namespace
