// The Java side's platform features: network state and the app version read from the registry,
// achievements passed on, the video ad's completion reaching its screen once, and missing methods.
#include <cstring>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Mgr/MyPlatformMgr.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeBridge.h"
#include "engine/scene/Node.h"
#include "support/GameFixture.h"

namespace {
using engine::JavaValue;

// Runs MyPlatformMgr against the JavaBridge registry: a test registers a Java method with
// setMethod, calls the manager, then reads the recorded calls or the number of RESULT_JNI_MISSING
// warnings. Bridge and manager are singletons, so the registry is reset both before and after each
// test. Set-up registers the native methods after that reset, and the video ad test then calls one
// of them by name to play the Java side.
class PlatformMgrTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    java()->reset();
    platform()->RegistNatives();
  }
  void TearDown() override {
    java()->reset();
    GameTest::TearDown();
  }
  static MyPlatformMgr* platform() { return MySingleton<MyPlatformMgr>::GetInstance(); }
  static engine::JavaBridge* java() { return engine::JavaBridge::getInstance(); }
  static uint64_t Missing() { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(RESULT_JNI_MISSING); }
  static void Complete() {
    engine::NativeBridge::getInstance()->callNative("JniItf.onVideoAdCompleted");
    step();
  }
};

TEST_F(PlatformMgrTest, NetworkStateAndVersionComeFromTheRegistry) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_FALSE(platform()->IsNetworkLink());
  EXPECT_FALSE(platform()->GetAppVersion(buffer, sizeof buffer));
  EXPECT_EQ(buffer[0], 'x');
  // One warning for each of the two calls made without a registered method. The failed version
  // read also left the buffer as it was.
  EXPECT_EQ(Missing(), 2u);

  java()->setMethod(kJavaBridgeClass, "C2JIsNetworkLink", "()Z", true);
  EXPECT_TRUE(platform()->IsNetworkLink());
  java()->setMethod(kJavaBridgeClass, "C2JIsNetworkLink", "()Z", false);
  EXPECT_FALSE(platform()->IsNetworkLink());

  struct Case {
    JavaValue version;
    size_t capacity;
    const char* copied;
  };
  // "1.2\xC3\xA9" ends in a two-byte character that a cut must not split.
  const std::vector<Case> cases = {{std::string("1.4.2"), 8, "1.4.2"},
                                   {std::string("1.4.2-beta"), 8, "1.4.2-b"},
                                   {std::string("1.2.3.\xC3\xA9"), 8, "1.2.3."},
                                   {std::string("1.2"), 1, ""},
                                   {JavaValue(), 8, ""}};
  // With 8 bytes, 7 are left for text beside the terminator, so "1.4.2-beta" becomes "1.4.2-b". In
  // "1.2.3." plus the two-byte character, the seventh byte would be half a character, so the copy
  // stops after six. A capacity of 1 holds the terminator alone, and an empty Java value gives an
  // empty string, still with true.
  for (const Case& c : cases) {
    java()->setMethod(kJavaBridgeClass, "GetAppVersion", "()Ljava/lang/String;", c.version);
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_TRUE(platform()->GetAppVersion(buffer, c.capacity)) << c.copied;
    EXPECT_STREQ(buffer, c.copied);
  }
  EXPECT_EQ(Missing(), 2u);
}

TEST_F(PlatformMgrTest, AchievementsAreUnlockedAndIncreased) {
  platform()->ShowAchievement();
  platform()->UnlockAchievement("ach_first_win");
  platform()->IncreaseAchievement_EarnStar(3);
  EXPECT_EQ(Missing(), 3u);

  java()->setMethod(kJavaBridgeClass, "C2JShowAchievement", "()V");
  java()->setMethod(kJavaBridgeClass, "C2JUnlockAchievement", "(Ljava/lang/String;)V");
  java()->setMethod(kJavaBridgeClass, "C2JIncreaseAchievement_EarnStar", "(I)V");
  // Empties the record, so that the exact comparison below sees just the calls made with the
  // methods registered.
  java()->clearCalls();
  platform()->ShowAchievement();
  platform()->UnlockAchievement("ach_first_win");
  platform()->UnlockAchievement("");
  platform()->UnlockAchievement(nullptr);
  platform()->IncreaseAchievement_EarnStar(3);
  platform()->IncreaseAchievement_EarnStar(0);
  platform()->IncreaseAchievement_EarnStar(-2);
  // Seven calls leave three records: the empty and null names and the amounts 0 and -2 stop before
  // they reach Java.
  EXPECT_EQ(java()->getCalls(),
            (std::vector<engine::JavaCall>{{kJavaBridgeClass, "C2JShowAchievement", "()V", {}, true},
                                           {kJavaBridgeClass, "C2JUnlockAchievement", "(Ljava/lang/String;)V",
                                            {std::string("ach_first_win")}, true},
                                           {kJavaBridgeClass, "C2JIncreaseAchievement_EarnStar", "(I)V", {3}, true}}));
  EXPECT_EQ(Missing(), 3u);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(RESULT_NOT_ENOUGH), 1u);
}

TEST_F(PlatformMgrTest, VideoAdCallbackRunsOnceAndOnlyWhileItsScreenLives) {
  Complete();  // before any ad: nothing to call

  int calls = 0;
  engine::RefPtr<engine::Node> screen(engine::Node::create());
  // The callbacks add 1 or 10, so the total tells which one ran. This ad cannot start, and its
  // callback must not run later: the 10 after the first completion would otherwise be 11.
  platform()->ShowVideoAd(screen.get(), [&calls] { ++calls; });
  EXPECT_EQ(Missing(), 1u);
  java()->setMethod(kJavaBridgeClass, "ShowVideoAd", "()V");
  java()->setMethod(kJavaBridgeClass, "PrepareAd", "()V");
  platform()->PrepareAd();
  platform()->ShowVideoAd(screen.get(), [&calls] { calls += 10; });
  EXPECT_EQ(Missing(), 1u);
  EXPECT_EQ(calls, 0);
  Complete();
  EXPECT_EQ(calls, 10);
  Complete();
  EXPECT_EQ(calls, 10);

  platform()->ShowVideoAd(screen.get(), [&calls] { ++calls; });
  // The screen has to be gone before the completion arrives. A callback that still ran would raise
  // the total to 11.
  screen.reset();
  step();  // the autorelease pool lets the screen go
  Complete();
  EXPECT_EQ(calls, 10);
}
}  // namespace
