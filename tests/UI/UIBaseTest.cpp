/*
 * Checks the base class of the screens: the order in which a screen is built, the commands it
 * answers or refuses, the loaders that turn a layout's name into nodes and timelines, and the
 * lookups and setters by widget name. Layouts are written as small JSON resources before each
 * test; a screen is then created, added under the work root, given its index and registered with
 * MyUIMgr, and from there commands reach it through RunUI by that index. The building steps go
 * into one shared list that SetUp clears, so a test reads it after creating its screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Mgr/MyUIMgr.h"
#include "UI/UIBase.h"
#include "UI/UIScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {

std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

/// Keeps the base command handling and records its building steps; its close button hides it.
class RecordingScreen : public UIBase {
 public:
  static RecordingScreen* create() { return CreateScreen<RecordingScreen>(); }
  void InitData() override { Steps().push_back(std::string("data, layout ") + (GetRootWidget() ? "loaded" : "none")); }
  void InitUI() override {
    UIAddCsb("Pause", this);
    Steps().push_back(std::string("ui, layout ") + (GetRootWidget() ? "loaded" : "none"));
    if (engine::Button* close = UISeekButton(GetRootWidget(), "Pause_Close"))
      close->setTouchCallback([this](engine::Ref*, engine::Widget::TouchEventType type) {
        // The command takes its flag by address, so the value needs a variable of its own. The
        // index is asked for at the touch because the screen is given it after its layout is
        // built.
        bool off = false;
        if (type == engine::Widget::TouchEventType::Ended) MySingleton<MyUIMgr>::GetInstance()->RunUI(GetUIIndex(), UIRun_Show, &off);
      });
  }

 private:
  // Lets the base's CreateScreen reach the private constructor.
  friend class UIBase;
  RecordingScreen() = default;
};

/// Overrides the command entry: handles none of its own.
class CommandScreen : public UIBase {
 public:
  static CommandScreen* create() { return CreateScreen<CommandScreen>(); }
  bool RunUI(UIRunType command, void*, void*) override { return RefuseCommand(command); }

 private:
  friend class UIBase;
  CommandScreen() = default;
};

/// A screen whose node fails to initialise.
class BrokenScreen : public UIBase {
 public:
  static BrokenScreen* create() { return CreateScreen<BrokenScreen>(); }
  bool init() override { return false; }

 private:
  friend class UIBase;
  BrokenScreen() = default;
};

// The title moves 200 units in 20 frames, 10 a frame, which gives the looping test a position to
// compute. The list's row has a child so that a clone can be checked for its subtree.
constexpr const char* kPauseLayout = R"({
  "root": {"kind": "Panel", "size": [640, 1136], "children": [
    {"kind": "Text", "name": "Pause_Title", "text": "Paused"},
    {"kind": "Button", "name": "Pause_Close", "position": [270, 500], "size": [100, 60]},
    {"kind": "LoadingBar", "name": "Pause_Bar", "percent": 10},
    {"kind": "ListView", "name": "Pause_List", "size": [300, 300], "children": [
      {"kind": "ImageView", "name": "Pause_Row", "size": [300, 80], "children": [{"kind": "Text", "name": "Pause_Row_Text"}]}
    ]}
  ]},
  "timeline": {"duration": 20, "animations": [{"name": "Open", "start": 0, "end": 20}], "tracks": [
    {"target": "Pause_Title", "property": "position", "frames": [{"frame": 0, "value": [0, 0]}, {"frame": 20, "value": [200, 0]}]}
  ]}
})";

constexpr const char* kRoleLayout = R"({
  "root": {"kind": "Node"},
  "timeline": {"duration": 30, "animations": [{"name": "Walk", "start": 0, "end": 30}]}
})";

class UIBaseTest : public UIScreenTest {
 protected:
  void SetUp() override {
    UIScreenTest::SetUp();
    Steps().clear();
    WriteResource("UI/Pause.json", kPauseLayout);
    WriteResource("UI/GameBackGround.json", R"({"root": {"kind": "Panel", "children": [{"kind": "Text", "name": "BG_Text"}]}})");
    WriteResource("Demon/Dragon.json", kRoleLayout);
  }
  void TearDown() override {
    // The manager is a singleton, so a screen registered by one test would still be registered in
    // the next. It is cleared first, while the base fixture still stands.
    MySingleton<MyUIMgr>::GetInstance()->Destroy();
    UIScreenTest::TearDown();
  }
  static MyUIMgr* ui() { return MySingleton<MyUIMgr>::GetInstance(); }
  /// Creates, adds, orders and registers a screen as its owner does.
  template <class Screen>
  static Screen* Bring(int index, int drawOrder) {
    // The index goes to two places: the manager finds the screen by it, and the screen uses its
    // own copy to send itself commands and to name itself in warnings. The result of create is
    // used unchecked, so a class like BrokenScreen, whose create gives null, cannot be brought in
    // this way.
    Screen* screen = Screen::create();
    WorkRoot()->addChild(screen, drawOrder);
    screen->SetUIIndex(static_cast<unsigned short>(index));
    ui()->RegisterUI(index, screen);
    return screen;
  }
};

TEST_F(UIBaseTest, ScreenReadsItsDataBeforeItsLayoutAndAnswersCommandZero) {
  RecordingScreen* pause = Bring<RecordingScreen>(5, 60000);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"data, layout none", "ui, layout loaded"}));
  ASSERT_NE(pause->GetRootWidget(), nullptr);
  EXPECT_EQ(pause->GetRootWidget()->getName(), "Pause_UI");
  EXPECT_EQ(pause->GetRootWidget()->getParent(), pause);

  bool on = true;
  EXPECT_TRUE(ui()->RunUI(5, UIRun_Show, &on));
  EXPECT_TRUE(pause->isVisible());
  // The screen's own button hides it through command 0, by touch.
  Tap(UIBase::UISeekButton(pause->GetRootWidget(), "Pause_Close"));
  EXPECT_FALSE(pause->isVisible());
  EXPECT_TRUE(ui()->RunUI(5, UIRun_Show, &on));
  EXPECT_TRUE(pause->isVisible());

  // Command 0 without its flag is refused; the screen stays as it was.
  EXPECT_FALSE(ui()->RunUI(5, UIRun_Show, nullptr));
  EXPECT_TRUE(pause->isVisible());
  EXPECT_EQ(warnings(RESULT_NOT_ENOUGH), 1u);

  EXPECT_EQ(BrokenScreen::create(), nullptr);
  // No check follows: these calls pass by returning, given a null node and an empty callback.
  UIBase::UISafeShow(nullptr, true);
  UIBase::UISafeCallButtonCB({});
}

TEST_F(UIBaseTest, UnhandledCommandsWarnWithTheScreensIndex) {
  Bring<RecordingScreen>(9, 31050);
  Bring<CommandScreen>(4, 30000);
  bool on = true;
  // RecordingScreen falls through to the base's warning, "Error Command!", while CommandScreen's
  // RefuseCommand writes "Error Common!", so the line counts tell which path refused.
  EXPECT_FALSE(ui()->RunUI(9, UIRun_LeaderCheer, &on));
  EXPECT_EQ(countLines("[Error] Error Command! UIIndex = 9, Command = 5\n"), 1u);
  EXPECT_FALSE(ui()->RunUI(4, UIRun_Show, &on));
  EXPECT_FALSE(ui()->RunUI(4, UIRun_WallHit, nullptr));
  EXPECT_EQ(countLines("[Error] Error Common! UIIndex = 4, Common = 0\n"), 1u);
  EXPECT_EQ(countLines("[Error] Error Common! UIIndex = 4, Common = 3\n"), 1u);
  EXPECT_EQ(warnings(RESULT_UNSUPPORTED), 3u);
}

TEST_F(UIBaseTest, LoadersFollowTheNamingConvention) {
  RecordingScreen* screen = Bring<RecordingScreen>(5, 60000);
  engine::Layout* pauseRoot = screen->GetRootWidget();
  // The member loader makes the newest layout the screen's root, which is why the first root was
  // saved above.
  EXPECT_NE(screen->UIAddCsb("GameBackGround", screen), nullptr);
  EXPECT_EQ(screen->GetRootWidget()->getName(), "GameBackGround_UI");
  // Loading the same layout again takes the new copy, not the older sibling of the same name.
  engine::Layout* again = nullptr;
  UIBase::UIAddCsbWithRoot("Pause", screen, again);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, pauseRoot);

  engine::Layout* root = nullptr;
  engine::Timeline* timeline = nullptr;
  UIBase::UIAddAniCsbWithRoot("Pause", screen, root, timeline);
  ASSERT_NE(timeline, nullptr);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(timeline->getDuration(), 20);

  engine::Node* role = nullptr;
  UIBase::UIAddRoleAniCsbWithRoot("Demon", "Dragon", screen, role, timeline);
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->getName(), "Dragon");
  EXPECT_FALSE(timeline->isPlaying());

  // The played forms start looped from frame 0 on the loaded root.
  const size_t before = screen->getChildrenCount();
  UIBase::UIAddAniCsbAndPlay("Pause", screen);
  UIBase::UIAddRoleAniCsbWithRootAndPlay("Demon", "Dragon", screen);
  UIBase::UIAddRoleAniCsbWithRootAndPlay("Demon/Dragon.csb", screen);
  ASSERT_EQ(screen->getChildrenCount(), before + 3);
  for (size_t i = before; i < before + 3; ++i) {
    engine::Node* loaded = screen->getChildren()[i];
    ASSERT_EQ(loaded->getNumberOfRunningActions(), 1u) << loaded->getName();
  }
  // Frame 25 less one cycle of 21 leaves 4, and 4 times the title's 10 units a frame is the 40
  // expected.
  step(25);
  // A cycle of frames 0 to 20 is 21 frames: frame 25 shows frame 4 of the second cycle.
  EXPECT_EQ(UIBase::UISeekText(screen->getChildren()[before], "Pause_Title")->getPositionX(), 40.0f);

  // Nothing is loaded for a path without a folder, a missing layout, or a missing parent.
  UIBase::UIAddRoleAniCsbWithRootAndPlay("Dragon.csb", screen);
  EXPECT_EQ(warnings(RESULT_NOT_ENOUGH), 1u);
  // root and timeline still hold the results of the loads above, so null here proves that a failed
  // load clears its outputs.
  UIBase::UIAddAniCsbWithRoot("Missing", screen, root, timeline);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(timeline, nullptr);
  UIBase::UIAddCsbWithRoot("Pause", nullptr, root);
  EXPECT_EQ(root, nullptr);
  // The failed loads added no child, so the count is still that of the three played ones.
  EXPECT_EQ(screen->getChildrenCount(), before + 3);
}

TEST_F(UIBaseTest, LookupsAndSettersByName) {
  RecordingScreen* screen = Bring<RecordingScreen>(5, 60000);
  engine::Layout* root = screen->GetRootWidget();

  // The search takes in the root itself, not just its children.
  EXPECT_EQ(UIBase::UISeekLayout(root, "Pause_UI"), root);
  EXPECT_NE(UIBase::UISeekLoadingBar(root, "Pause_Bar"), nullptr);
  EXPECT_EQ(UIBase::UISeekText(root, "Pause_Close"), nullptr);  // a button, not a text
  EXPECT_EQ(UIBase::UISeekButton(nullptr, "Pause_Close"), nullptr);

  EXPECT_EQ(UIBase::UITextSetStringWithNumber(root, "Pause_Title", -42)->getString(), "-42");
  UIBase::UILoadingBarSetPercent(root, "Pause_Bar", 75.0f);
  EXPECT_EQ(UIBase::UISeekLoadingBar(root, "Pause_Bar")->getPercent(), 75.0f);
  UIBase::UISetVisible(root, "Pause_Title", false);
  EXPECT_FALSE(UIBase::UISeekText(root, "Pause_Title")->isVisible());
  UIBase::UISetEnable(root, "Pause_Close", false);
  EXPECT_FALSE(UIBase::UISeekButton(root, "Pause_Close")->isEnabled());

  // A disabled button takes no touch: the screen stays shown.
  Tap(UIBase::UISeekButton(root, "Pause_Close"));
  EXPECT_TRUE(screen->isVisible());

  // Missing names are harmless.
  UIBase::UISetVisible(root, "Nope", false);
  UIBase::UISetEnable(root, "Nope", false);
  UIBase::UILoadingBarSetPercent(root, "Nope", 1.0f);
  EXPECT_EQ(UIBase::UITextSetString(root, "Nope", "x"), nullptr);
  EXPECT_EQ(UIBase::UIImageViewLoadTexture(root, "Nope", "frame.png"), nullptr);

  engine::ListView* list = UIBase::UISeekListView(root, "Pause_List");
  engine::ImageView* row = nullptr;
  // The clone comes back with a reference owned by the caller, besides the one the pool holds
  // until the next frame, so it needs the release below.
  UIBase::UIListViewCloneChild(row, list, "Pause_Row");
  ASSERT_NE(row, nullptr);
  EXPECT_NE(UIBase::UISeekText(row, "Pause_Row_Text"), nullptr);
  step();  // the autorelease pool lets go of its reference
  EXPECT_EQ(row->getReferenceCount(), 1u);
  row->release();
  // row still points at the released clone here; the failed clone must set it to null rather than
  // leave it.
  UIBase::UIListViewCloneChild(row, list, "Nope");
  EXPECT_EQ(row, nullptr);
}

}  // namespace
