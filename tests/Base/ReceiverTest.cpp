// Event receivers: one listener per receiver, gone with it, heard in priority order.
#include <gtest/gtest.h>

#include <memory>

#include "Base/CoreConstants.h"
#include "Base/RecvMoneyUpdate.h"
#include "Base/RecvSceneChange.h"
#include "Mgr/SceneChangeData.h"
#include "engine/core/Director.h"
#include "support/GameFixture.h"

namespace {
// Every SceneListener appends to this one vector, so it shows both who heard an event and in what
// order. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> heard;

struct SceneListener : RecvSceneChange {
  explicit SceneListener(std::string tag, int priority = kListenerPriority) : name(std::move(tag)) {
    // The default priority goes through the plain registration and any other value through the one
    // that takes a priority, so the suite exercises both.
    if (priority == kListenerPriority)
      RegistEventSceneChange();
    else
      RegistEventSceneChangeAt(priority);
  }
  void OnEventSceneChange(engine::EventCustom*) override { heard.push_back(name); }
  std::string name;
};

struct MoneyListener : RecvMoneyUpdate {
  void OnEventMoneyUpdate(engine::EventCustom* event) override { payloads.push_back(event->getUserData()); }
  std::vector<void*> payloads;
};

class ReceiverTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    heard.clear();
  }
  /// Sends a scene change of phase 1, which the singletons' own handlers leave alone.
  static void sendSceneChange(const std::string& name = kEventSceneChange) {
    // The event carries a pointer to this local, so a handler may use the payload only while the
    // dispatch runs.
    SceneChangeData entered;
    entered.phase = 1;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &entered);
  }
};

TEST_F(ReceiverTest, RegisteringTwiceHearsOnceAndUnregisteringIsHarmless) {
  SceneListener listener("a");
  // The constructor has registered already, so this is the second registration; a duplicate entry
  // would make one event record "a" twice.
  listener.RegistEventSceneChange();
  sendSceneChange();
  EXPECT_EQ(heard, std::vector<std::string>{"a"});
  listener.UnregistEventSceneChange();
  listener.UnregistEventSceneChange();
  sendSceneChange();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ReceiverTest, AReceiverThatIsGoneHearsNothing) {
  auto listener = std::make_unique<SceneListener>("gone");
  // Nothing unregisters by hand here: destruction alone has to remove the entry, or the dispatch
  // would call into a freed object.
  listener.reset();
  sendSceneChange();
  EXPECT_TRUE(heard.empty());
}

TEST_F(ReceiverTest, PriorityOneIsHeardFirstAndNamesMatchExactly) {
  // The late one registers first, so registration order alone would give the reverse of the
  // expected result.
  SceneListener late("late");
  SceneListener early("early", 1);
  sendSceneChange();
  sendSceneChange("esceneChange");
  EXPECT_EQ(heard, (std::vector<std::string>{"early", "late"}));
}

TEST_F(ReceiverTest, PayloadlessEventsCarryNull) {
  MoneyListener money;
  money.RegistEventMoneyUpdate();
  // The one-element vector proves that the handler ran once and got null, not that it was skipped.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventMoneyUpdate);
  EXPECT_EQ(money.payloads, std::vector<void*>{nullptr});
}

TEST_F(ReceiverTest, AnEngineResetDropsTheListenerAndRegisteringAgainRestoresIt) {
  SceneListener listener("a");
  engine::Director::getInstance()->reset();
  sendSceneChange();
  EXPECT_TRUE(heard.empty());
  // The listener object outlived the reset, so its own record of being registered must not block
  // this call.
  listener.RegistEventSceneChange();
  sendSceneChange();
  EXPECT_EQ(heard, std::vector<std::string>{"a"});
}
}  // namespace
