/*
 * Checks how commands sent by screen index reach a registered screen, and what happens when they
 * cannot. The tests register PlainScreens under an index, send commands with RunUI and read the
 * result, the count of shows and the logged lines or warnings. The manager keeps no screen alive:
 * the test's RefPtr does, and a screen that has died is treated as absent.
 */
#include <gtest/gtest.h>

#include "Mgr/MyUIMgr.h"
#include "ShellFixture.h"
#include "UI/UIBase.h"

namespace {

/// A screen that keeps the base handling and counts the shows it gets.
class PlainScreen : public UIBase {
 public:
  static PlainScreen* create() {
    // Autoreleased, so without a RefPtr the screen is gone once the pool is emptied.
    auto* screen = new PlainScreen();
    screen->init();
    screen->autorelease();
    return screen;
  }
  void Show(bool show) override {
    ++shows;
    UIBase::Show(show);
  }
  int shows = 0;

 private:
  PlainScreen() = default;
};

class MyUIMgrTest : public ShellTest {
 protected:
  static MyUIMgr* ui() { return MySingleton<MyUIMgr>::GetInstance(); }
  void TearDown() override {
    // The manager is a singleton, so its entries are cleared before the next test.
    ui()->Destroy();
    ShellTest::TearDown();
  }
};

TEST_F(MyUIMgrTest, CommandToAnIndexWithoutALiveScreenIsDroppedSilently) {
  bool on = true;
  EXPECT_FALSE(ui()->RunUI(24, UIRun_Show, &on));

  engine::RefPtr<PlainScreen> kept = PlainScreen::create();
  ui()->RegisterUI(9, kept.get());
  ui()->UnregisterUI(9);
  // Unregistering an index that is already empty does no harm.
  ui()->UnregisterUI(9);
  EXPECT_FALSE(ui()->RunUI(9, UIRun_Show, &on));
  EXPECT_EQ(kept->shows, 0);

  // A screen that went without unregistering counts as unregistered.
  {
    engine::RefPtr<PlainScreen> gone = PlainScreen::create();
    ui()->RegisterUI(8, gone.get());
  }
  step();  // the autorelease pool lets go of it
  EXPECT_FALSE(ui()->ContainsUI(8));
  EXPECT_FALSE(ui()->RunUI(8, UIRun_Show, &on));
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
}

TEST_F(MyUIMgrTest, BaseScreenShowsOnCommandZeroAndRefusesTheRest) {
  engine::RefPtr<PlainScreen> pause = PlainScreen::create();
  pause->setVisible(false);
  ui()->RegisterUI(5, pause.get());
  EXPECT_TRUE(ui()->ContainsUI(5));

  bool on = true;
  EXPECT_TRUE(ui()->RunUI(5, UIRun_Show, &on));
  EXPECT_TRUE(pause->isVisible());

  // Each refusal logs one line and one warning, hence three warnings in all, and leaves the count
  // of shows at 1.
  for (int command : {1, 7, 26}) {
    clearLines();
    EXPECT_FALSE(ui()->RunUI(5, static_cast<UIRunType>(command), &on)) << command;
    EXPECT_EQ(countLines("[Error] Error Command! UIIndex = 5, Command = " + std::to_string(command) + "\n"), 1u);
  }
  EXPECT_EQ(warnings(RESULT_UNSUPPORTED), 3u);
  EXPECT_EQ(pause->shows, 1);
}

TEST_F(MyUIMgrTest, RegisteringReplacesAndANullScreenIsRefused) {
  engine::RefPtr<PlainScreen> first = PlainScreen::create();
  engine::RefPtr<PlainScreen> second = PlainScreen::create();
  ui()->RegisterUI(22, first.get());
  ui()->RegisterUI(22, second.get());
  // The null is refused without clearing the index: `second` still gets the command below.
  ui()->RegisterUI(22, nullptr);
  EXPECT_EQ(countLines("[Error] UI pointer = NULL! UIIndex = 22\n"), 1u);
  EXPECT_EQ(warnings(RESULT_NOT_ENOUGH), 1u);

  bool on = false;
  EXPECT_TRUE(ui()->RunUI(22, UIRun_Show, &on));
  EXPECT_EQ(first->shows, 0);
  EXPECT_EQ(second->shows, 1);
  EXPECT_EQ(second->GetUIIndex(), 22);
}

}  // namespace
