/*
 * Checks the message box together with the notice manager that feeds it. A pushed notice opens the
 * box at once if notices are shown and the box is free; otherwise it waits in the queue. A tap on
 * a button starts the close animation and runs the callback, and the end of that animation either
 * opens the next notice or hides the box. The tests therefore follow a fixed order: push, wait for
 * the opening, tap, wait for the closing. The callbacks write to one shared log, which shows what
 * ran and in which order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UINotify.h"
#include "UI/UIScreenFixture.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {

class UINotifyTest : public UIScreenTest {
 protected:
  void SetUp() override {
    UIScreenTest::SetUp();
    // This has to follow the base SetUp, which points the resource root at a test folder; the box
    // needs its real layout.
    UsePackagedResources();
    UINotify::Install();
    notices()->ShowNotice(true);
  }
  // The managers are singletons and outlive the test, so showing is turned off, the box factory is
  // cleared and the UI manager is emptied before the base takes the scene down.
  void TearDown() override {
    notices()->ShowNotice(false);
    notices()->SetMessageBoxFactory({});
    MySingleton<MyUIMgr>::GetInstance()->Destroy();
    UIScreenTest::TearDown();
  }
  static MyNoticeMgr* notices() { return MySingleton<MyNoticeMgr>::GetInstance(); }

  /// The message box of the running scene, or null.
  static UINotify* Box() {
    // The box is looked up afresh on each call, because a scene change removes it and a later
    // notice may bring a new one.
    for (engine::Node* child : WorkRoot()->getChildren())
      if (auto* box = dynamic_cast<UINotify*>(child)) return box;
    return nullptr;
  }
  /// A notice whose buttons log "<title> first" or "<title> second".
  NoticeData Notice(const std::string& title, NotifyShowType panel) {
    NoticeData notice;
    notice.type = 3;
    notice.showType = panel;
    notice.title = title;
    notice.text = "text of " + title;
    notice.firstCallback = [this, title](void*) { calls.push_back(title + " first"); };
    notice.secondCallback = [this, title](void*) { calls.push_back(title + " second"); };
    return notice;
  }
  // The search starts at the panel, since "Message_YN_Y" and "Message_YN_N" exist in both
  // "Message_YN" and "Message_4".
  static engine::Button* ButtonOf(const std::string& panel, const std::string& button) {
    return UIBase::UISeekButton(UIBase::UISeekLayout(Box(), panel), button);
  }
  static std::string Title() { return UIBase::UISeekText(Box(), "Message_Text1")->getString(); }
  static std::string Body() { return UIBase::UISeekText(Box(), "Message_Text2")->getString(); }
  /// Steps until the open animation rests on its last frame.
  static void WaitOpen() {
    // The limit of 60 steps keeps an animation that never ends from hanging the test; the
    // assertion then reports it. A box must exist, as its pointer is used unchecked.
    for (int i = 0; i < 60 && Box()->GetTimeline()->isPlaying(); ++i) step();
    ASSERT_FALSE(Box()->GetTimeline()->isPlaying());
  }
  /// Steps until the close animation has ended.
  static void WaitClosed() {
    for (int i = 0; i < 60 && Box()->IsClosing(); ++i) step();
    ASSERT_FALSE(Box()->IsClosing());
  }

  std::vector<std::string> calls;
};

TEST_F(UINotifyTest, QueuedNoticesShowNewestFirstAndTheNextOpensAtTheLastFrameOfClose) {
  // With showing turned off both notices gather in the queue. Otherwise "older" would open at once
  // and the order couldn't be seen.
  notices()->ShowNotice(false);
  notices()->PushNotice(Notice("older", 1));
  notices()->PushNotice(Notice("newer", 1));
  EXPECT_EQ(Box(), nullptr);
  notices()->ShowNotice(true);

  UINotify* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getLocalZOrder(), MyNoticeMgr::kMessageBoxZOrder);
  EXPECT_EQ(box->GetUIIndex(), MyNoticeMgr::kMessageBoxIndex);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->IsShowing());
  EXPECT_EQ(Title(), "newer");
  EXPECT_EQ(Body(), "text of newer");
  WaitOpen();

  Tap(ButtonOf("Message_Y", "Message_Y_Y"));
  // The callback has run although the close animation has just begun.
  EXPECT_EQ(calls, std::vector<std::string>{"newer first"});
  const engine::Timeline* timeline = box->GetTimeline();
  const engine::Timeline::Animation* close = timeline->getAnimation("Close");
  ASSERT_NE(close, nullptr);
  int lastClosingFrame = -1;
  // Walks through the closing one frame at a time. The box must stay visible with its old title up
  // to the frame before the end.
  while (box->IsClosing() && timeline->getCurrentFrame() < close->end) {
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(Title(), "newer");
    lastClosingFrame = timeline->getCurrentFrame();
    step();
  }
  // The closing may not stop early: the last frame seen before the change is the one just before
  // the end of "Close".
  EXPECT_EQ(lastClosingFrame, close->end - 1);
  // The frame that reaches the end of "Close" opens the next notice: the box never went hidden.
  EXPECT_FALSE(box->IsClosing());
  EXPECT_TRUE(box->IsShowing());
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(Title(), "older");
  EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimation("Open")->start);
  EXPECT_TRUE(timeline->isPlaying());

  // No notice is waiting this time, so the end of the closing hides the box.
  WaitOpen();
  Tap(ButtonOf("Message_Y", "Message_Y_Y"));
  WaitClosed();
  EXPECT_FALSE(box->IsShowing());
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(calls, (std::vector<std::string>{"newer first", "older first"}));
}

TEST_F(UINotifyTest, SecondButtonRunsItsCallbackDuringCloseAndTouchesWhileClosingAreIgnored) {
  int user = 7;
  NoticeData confirm = Notice("buy", 2);
  bool closingInCallback = false;
  confirm.secondCallback = [&](void* data) {
    calls.push_back("buy second " + std::to_string(*static_cast<int*>(data)));
    // During a callback the box is already closing but still counts as showing.
    closingInCallback = Box()->IsClosing() && Box()->IsShowing();
  };
  // The notice carries a bare pointer, so the variable has to live until the callback has run.
  confirm.userData = &user;
  notices()->PushNotice(confirm);
  WaitOpen();

  Tap(ButtonOf("Message_YN", "Message_YN_Y"));
  EXPECT_EQ(calls, std::vector<std::string>{"buy second 7"});
  EXPECT_TRUE(closingInCallback);
  // Two steps lead into the close animation, where neither button may run a callback again.
  step(2);
  Tap(ButtonOf("Message_YN", "Message_YN_Y"));
  Tap(ButtonOf("Message_YN", "Message_YN_N"));
  EXPECT_EQ(calls, std::vector<std::string>{"buy second 7"});
  WaitClosed();
  EXPECT_FALSE(Box()->isVisible());
}

TEST_F(UINotifyTest, EachPanelShowsItsButtonsWithTheirCallbacks) {
  struct Case {
    NotifyShowType panel;
    const char* panelName;
    const char* button;
    const char* callback;
  };
  const char* panels[] = {"Message_Y", "Message_YN", "Message_Score", "Message_4"};
  // The button names don't tell which callback runs: "Message_YN_Y" runs the second one in panel 2
  // but the first one in panel 4, and "Message_YN_N" the other way round.
  for (const Case& c : {Case{1, "Message_Y", "Message_Y_Y", "first"}, Case{2, "Message_YN", "Message_YN_N", "first"},
                        Case{2, "Message_YN", "Message_YN_Y", "second"},
                        Case{3, "Message_Score", "Message_Score_Go", "first"},
                        Case{3, "Message_Score", "Message_Score_Close", "second"},
                        Case{4, "Message_4", "Message_YN_Y", "first"}, Case{4, "Message_4", "Message_YN_N", "second"}}) {
    SCOPED_TRACE(std::string(c.panelName) + " " + c.button);
    calls.clear();
    notices()->PushNotice(Notice("n", c.panel));
    // Since the box is used again for the next case, this also checks that the panel of the case
    // before has been hidden.
    for (const char* panel : panels)
      EXPECT_EQ(UIBase::UISeekLayout(Box(), panel)->isVisible(), std::string(panel) == c.panelName) << panel;
    WaitOpen();
    Tap(ButtonOf(c.panelName, c.button));
    EXPECT_EQ(calls, std::vector<std::string>{std::string("n ") + c.callback});
    WaitClosed();
    EXPECT_FALSE(Box()->isVisible());
  }
}

TEST_F(UINotifyTest, TouchDuringOpeningClosesAtOnce) {
  notices()->PushNotice(Notice("quick", 1));
  // Two steps are too few to finish the opening, which the assertion confirms before the tap.
  step(2);
  ASSERT_TRUE(Box()->GetTimeline()->isPlaying());
  Tap(ButtonOf("Message_Y", "Message_Y_Y"));
  EXPECT_TRUE(Box()->IsClosing());
  EXPECT_EQ(calls, std::vector<std::string>{"quick first"});
}

TEST_F(UINotifyTest, NoticePushedFromACallbackOpensOnceTheBoxHasClosed) {
  NoticeData ask = Notice("ask", 2);
  ask.secondCallback = [this](void*) {
    calls.push_back("ask second");
    // The box is still closing when this runs, so the new notice has to wait in the queue and the
    // title stays "ask" until the closing ends.
    notices()->PushNotice(Notice("result", 1));
  };
  notices()->PushNotice(ask);
  WaitOpen();
  Tap(ButtonOf("Message_YN", "Message_YN_Y"));
  EXPECT_TRUE(notices()->HasNotice());
  EXPECT_EQ(Title(), "ask");
  WaitClosed();
  EXPECT_EQ(Title(), "result");
  EXPECT_TRUE(Box()->IsShowing());
  EXPECT_FALSE(notices()->HasNotice());
  WaitOpen();
  Tap(ButtonOf("Message_Y", "Message_Y_Y"));
  EXPECT_EQ(calls, (std::vector<std::string>{"ask second", "result first"}));
}

TEST_F(UINotifyTest, CallbacksOfAScreenThatHasGoneNeverRun) {
  // A plain node plays the part of the screen that owns both notices.
  engine::Node* shop = engine::Node::create();
  WorkRoot()->addChild(shop);
  NoticeData onScreen = Notice("on screen", 2);
  onScreen.SetOwner(shop);
  notices()->PushNotice(onScreen);
  NoticeData waiting = Notice("waiting", 2);
  waiting.SetOwner(shop);
  notices()->PushNotice(waiting);  // queued behind the one on screen
  WaitOpen();
  ASSERT_EQ(Title(), "on screen");

  shop->removeFromParent();
  step();
  // The button still closes the box, but the callback is skipped because the owner has gone.
  Tap(ButtonOf("Message_YN", "Message_YN_Y"));
  EXPECT_TRUE(Box()->IsClosing());
  WaitClosed();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(Box()->IsShowing());  // the waiting notice of the same screen is dropped too
  EXPECT_FALSE(notices()->HasNotice());
}

TEST_F(UINotifyTest, SceneChangeRemovesAnOpenBoxWithoutRunningACallback) {
  notices()->PushNotice(Notice("open", 2));
  WaitOpen();
  // The reference keeps the removed box alive, so its parent can be read, and a new box can't turn
  // up at the same address in the comparison below.
  engine::RefPtr<UINotify> old = Box();
  EnterScene<Scene_Wait>();
  EXPECT_EQ(old->getParent(), nullptr);
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(MyNoticeMgr::kMessageBoxIndex));
  // Leaves time for a late callback, which must not come.
  step(30);
  EXPECT_TRUE(calls.empty());

  notices()->ShowNotice(true);
  NoticeData leave = Notice("new scene", 2);
  // A confirmation that builds the next scene takes the box out of the tree while it runs.
  leave.secondCallback = [this](void*) {
    calls.push_back("leave");
    engine::Director::getInstance()->replaceScene(KindLayer<Scene_WaitEmpty>::CreateScene());
  };
  notices()->PushNotice(leave);
  ASSERT_NE(Box(), nullptr);
  EXPECT_NE(Box(), old.get());
  EXPECT_EQ(Title(), "new scene");
  WaitOpen();
  Tap(ButtonOf("Message_YN", "Message_YN_Y"));
  // The steps run on after the scene has been replaced from inside the callback: it must not run
  // twice, and no box may appear in the new scene.
  step(30);
  EXPECT_EQ(calls, std::vector<std::string>{"leave"});
  EXPECT_EQ(Box(), nullptr);
}

TEST_F(UINotifyTest, TextsShowAsTheyStandAndTheBoxIsModal) {
  // Text with percent signs must come out unchanged; used as a printf format, it would not.
  NoticeData notice = Notice("100% done %s %n", 1);
  notice.text = "You received %s x%d. Collect it from the gift box before the event ends.\nThank you!";
  notices()->PushNotice(notice);
  EXPECT_EQ(Title(), "100% done %s %n");
  // The body is broken at spaces into short lines; its own line breaks stay.
  const std::string body = Body();
  std::istringstream lines(body);
  std::string line;
  size_t count = 0;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), UINotify::kBodyLineChars) << line;
    ++count;
  }
  // The text has one line break of its own, which makes two lines. A third proves that the long
  // first sentence pair was broken as well.
  EXPECT_GE(count, 3u);
  // The last line has no line break after it, so the read that ends the loop fails at the end of
  // the text and leaves the line before it in the variable.
  EXPECT_EQ(line, "Thank you!");
  auto spaced = [](std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  };
  // With line breaks turned into spaces both texts must match: wrapping may swap a space for a
  // break but not drop or add a character.
  EXPECT_EQ(spaced(body), spaced(notice.text));

  // An unknown panel number is logged, and the panel on screen stays as it was.
  Box()->SetShowType(7);
  EXPECT_EQ(countLines("UINotify::SetShowType unhandle 7\n"), 1u);
  EXPECT_TRUE(UIBase::UISeekLayout(Box(), "Message_Y")->isVisible());
  float boss = 50.0f;
  // The box doesn't handle this command, so the call returns false and logs one error.
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->RunUI(MyNoticeMgr::kMessageBoxIndex, UIRun_SetBossHP, &boss));
  EXPECT_EQ(countLines("[Error] Error Common! UIIndex = 24, Common = 7\n"), 1u);

  // While a notice is up, the screen under the box takes no touch.
  engine::Button* play = engine::Button::create();
  play->setContentSize(engine::Size(200, 80));
  play->setPosition(engine::Vec2(220, 40));
  int plays = 0;
  play->setTouchCallback([&](engine::Ref*, engine::Widget::TouchEventType type) {
    plays += type == engine::Widget::TouchEventType::Ended;
  });
  WorkRoot()->addChild(play, 30000);
  WaitOpen();
  // The point is the button's position plus half its size: 220 + 100 and 40 + 40.
  TapAt(engine::Vec2(320, 80));
  EXPECT_EQ(plays, 0);
  Tap(ButtonOf("Message_Y", "Message_Y_Y"));
  WaitClosed();
  // The same tap now counts, which proves that the first one was held back by the box and didn't
  // just miss the button.
  TapAt(engine::Vec2(320, 80));
  EXPECT_EQ(plays, 1);
}

TEST_F(UINotifyTest, WithoutItsLayoutTheBoxIsNotBuiltAndNoticesWait) {
  notices()->ShowNotice(false);
  // This folder has no layout for the box, so create() returns null with a warning.
  engine::FileUtils::getInstance()->setResourceRoot(writable_.path());
  EXPECT_EQ(UINotify::create(), nullptr);
  EXPECT_EQ(warnings(RESULT_CREATE_FAIL), 1u);
  notices()->ShowNotice(true);
  // Showing is on but no box can be built, so the notice must stay in the queue and not be lost.
  notices()->PushNotice(Notice("waits", 1));
  EXPECT_EQ(Box(), nullptr);
  EXPECT_TRUE(notices()->HasNotice());
}

}  // namespace
