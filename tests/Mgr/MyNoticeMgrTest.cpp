/*
 * Checks the queue of notices and its dealings with the message box that shows them. A pushed
 * notice waits until showing is on and a scene runs; then the manager builds a box through the
 * factory, places it under the work root and sends it a command. The box pulls notices from the
 * manager one at a time, the next one when the current one closes. Scene changes and the end of an
 * owning screen remove notices from the queue.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"

#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "ShellFixture.h"
#include "UI/UIBase.h"

namespace {

/// Stands in for the message box: command 0 opens the next notice unless one is open; Close() opens
/// the next one or goes idle.
class FakeMessageBox : public UIBase {
 public:
  static FakeMessageBox* create() {
    auto* box = new FakeMessageBox();
    box->init();
    box->autorelease();
    return box;
  }
  bool RunUI(UIRunType command, void*, void*) override {
    // Counted before the check of the open flag, so a command that reaches a box already showing a
    // notice is seen too.
    ++commands;
    if (command == UIRun_Show && !open) OpenNext();
    return command == UIRun_Show;
  }
  void Close() {
    open = false;
    if (MySingleton<MyNoticeMgr>::GetInstance()->HasNotice()) OpenNext();
  }

  int commands = 0;
  bool open = false;
  std::vector<std::string> shown;

 private:
  FakeMessageBox() = default;
  void OpenNext() {
    NoticeData notice;
    // With nothing left to take, the open flag stays false and the box is idle until the next
    // command.
    if (!MySingleton<MyNoticeMgr>::GetInstance()->GetNextNotice(notice)) return;
    shown.push_back(notice.title);
    open = true;
  }
};

NoticeData notice(const std::string& title) {
  NoticeData data;
  // Type and show type both have to be non-zero, or PushNotice() ignores the record.
  data.type = 2;
  data.showType = 1;
  data.title = title;
  return data;
}

class MyNoticeMgrTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    notices()->ShowNotice(false);
    // The factory keeps a pointer to the box it makes, so a test can tell whether the manager
    // asked for one and inspect it.
    notices()->SetMessageBoxFactory([this] {
      box = FakeMessageBox::create();
      return box;
    });
  }
  void TearDown() override {
    // The factory captures the fixture, so it is removed before the fixture is destroyed.
    notices()->SetMessageBoxFactory({});
    notices()->ShowNotice(false);
    MySingleton<MyUIMgr>::GetInstance()->Destroy();
    ShellTest::TearDown();
  }
  static MyNoticeMgr* notices() { return MySingleton<MyNoticeMgr>::GetInstance(); }
  std::vector<std::string> queued() const {
    std::vector<std::string> titles;
    for (const NoticeData& n : notices()->GetQueue()) titles.push_back(n.title);
    return titles;
  }

  // Not owned, and null until the factory has run. It is not reset when the box goes away, so a
  // test that outlasts the box needs a handle of its own.
  FakeMessageBox* box = nullptr;
};

TEST_F(MyNoticeMgrTest, NoticesWaitWhileShowingIsOffAndComeNewestFirst) {
  EnterScene<Scene_Battle>();
  for (const char* title : {"first", "second", "third"}) notices()->PushNotice(notice(title));
  EXPECT_EQ(queued(), (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(box, nullptr);

  notices()->ShowNotice(true);
  // Turning on what is already on sends no second command, hence the count of 1 below.
  notices()->ShowNotice(true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->commands, 1);
  EXPECT_EQ(box->getParent(), MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot());
  EXPECT_EQ(box->getLocalZOrder(), MyNoticeMgr::kMessageBoxZOrder);
  EXPECT_TRUE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(MyNoticeMgr::kMessageBoxIndex));

  // One pushed while another is open comes before those waiting longer.
  notices()->PushNotice(notice("fourth"));
  // The push sends a second command, which the open box ignores, so the notice stays at the front
  // of the queue.
  EXPECT_EQ(box->commands, 2);
  while (box->open) box->Close();
  // The box took "third" first, leaving "second" and "first". "fourth" then went in front of those
  // two.
  EXPECT_EQ(box->shown, (std::vector<std::string>{"third", "fourth", "second", "first"}));
  EXPECT_FALSE(notices()->HasNotice());
}

TEST_F(MyNoticeMgrTest, WithoutARunningSceneNoticesWaitAndTheBoxsOwnReportsDoNotRecurse) {
  ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
  notices()->ShowNotice(true);
  notices()->PushNotice(notice("early"));
  EXPECT_EQ(box, nullptr) << "no scene to show it in: it waits";

  // Building the box raises a report of its own, as a box that cannot find its root does.
  notices()->SetMessageBoxFactory([this] {
    // Showing is on at this point, so a push would normally ask for a box while one is still being
    // built. It has to be queued without calling the factory again, or the two would call each
    // other without end.
    notices()->PushNotice(notice("raised while building"));
    box = FakeMessageBox::create();
    return box;
  });
  // Showing is switched off so that the later call is a real change and makes the manager look at
  // the queue again, now with a scene running.
  notices()->ShowNotice(false);
  EnterScene<Scene_Battle>();
  notices()->ShowNotice(true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->commands, 1);
  EXPECT_EQ(queued().size(), 1u) << "the first notice went to the box; the one raised meanwhile waits";
}

TEST_F(MyNoticeMgrTest, EmptyRecordsAreIgnored) {
  NoticeData noType = notice("no type");
  noType.type = 0;
  NoticeData noPanel = notice("no panel");
  noPanel.showType = 0;
  notices()->PushNotice(noType);
  notices()->PushNotice(noPanel);
  EXPECT_FALSE(notices()->HasNotice());

  // Filled beforehand, so that the checks show a failed call resetting the record instead of
  // leaving old contents in it.
  NoticeData out = notice("stale");
  EXPECT_FALSE(notices()->GetNextNotice(out));
  EXPECT_EQ(out.type, 0);
  EXPECT_EQ(out.title, "");
}

TEST_F(MyNoticeMgrTest, SceneChangeDropsTheBoxAndTheNoticesOfScreensLeft) {
  EnterScene<Scene_Wait>();
  notices()->ShowNotice(true);
  notices()->PushNotice(notice("open"));
  ASSERT_NE(box, nullptr);
  // Keeps the box alive after the manager drops it, so that its parent can still be read.
  engine::RefPtr<UIBase> boxHandle = box;
  engine::Node* lobbyScreen = engine::Node::create();
  MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot()->addChild(lobbyScreen);
  NoticeData confirm = notice("confirm");
  // The owner ties this notice to a node of the lobby. "error" has no owner, so it survives the
  // change that removes "confirm".
  confirm.SetOwner(lobbyScreen);
  notices()->PushNotice(confirm);
  notices()->PushNotice(notice("error"));

  KindLayer<Scene_Empty>::CreateScene();
  EXPECT_FALSE(notices()->IsShowing());
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(MyNoticeMgr::kMessageBoxIndex));
  EXPECT_EQ(boxHandle->getParent(), nullptr);
  EXPECT_EQ(queued(), (std::vector<std::string>{"error"}));

  // Once the loading scene is entered, even the notice without an owner is gone.
  EnterScene<Scene_Loading>();
  EXPECT_FALSE(notices()->HasNotice());
}

TEST_F(MyNoticeMgrTest, NoticeOfAScreenThatHasGoneIsNeverHandedOut) {
  {
    engine::RefPtr<engine::Node> screen = engine::Node::create();
    NoticeData owned = notice("owned");
    owned.SetOwner(screen.get());
    notices()->PushNotice(owned);
    EXPECT_TRUE(notices()->HasNotice());
  }
  // The node was created with a reference held for the current frame. The step releases it and the
  // node goes, although its notice was still queued.
  step();
  EXPECT_FALSE(notices()->HasNotice());
  NoticeData out;
  EXPECT_FALSE(notices()->GetNextNotice(out));
  EXPECT_FALSE(notices()->HasNotice());
}

}  // namespace
