// Fixture of the lobby screen suites: a new player's lobby on the shipped tables and real keeps,
// with the day's promotions seen already unless a test asks for the first visit, and helpers that
// open a child screen by its tool button, find widgets and answer the message box, which is built
// in as the application does.
#pragma once

#include <string>

#include "Base/DateStamp.h"
#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Scene/LobbyFixture.h"
#include "Scene/WaitScene.h"
#include "UI/UINotify.h"
#include "UI/UIWait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class LobbyScreenTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    UINotify::Install();
  }
  void TearDown() override {
    MySingleton<MyNoticeMgr>::GetInstance()->SetMessageBoxFactory({});
    LobbyTest::TearDown();
  }
  /// Loads the game and enters the lobby.
  UIWait* Lobby(bool firstVisitToday = false) {
    LoadGame();
    if (!firstVisitToday) MySingleton<MyGlobal>::GetInstance()->lastAdDateStamp = GetNowDateStamp();
    wait = Enter<WaitScene>(WaitScene::CreateScene())->GetWait();
    return wait;
  }
  /// Touches the lobby's tool button, after putting away the one-button notices that show (such
  /// as an achievement reached), and returns the child screen it built.
  template <class Screen>
  Screen* OpenByButton(const std::string& button) {
    DismissNotices();
    Tap(engine::Widget::seekByName(wait, button));
    step();
    return dynamic_cast<Screen*>(wait->GetChildScreen(Screen::kUIIndex));
  }
  template <class T = engine::Widget>
  static T* Seek(engine::Node* root, const std::string& name) {
    return engine::Widget::seek<T>(root, name);
  }
  static std::string TextOf(engine::Node* root, const std::string& name) {
    const engine::Text* text = Seek<engine::Text>(root, name);
    return text != nullptr ? text->getString() : "<missing " + name + ">";
  }
  /// The message box's two-button panel, when a notice shows it.
  static engine::Node* YesNoPanel() {
    engine::Node* panel = engine::Widget::seekByName(MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot(), "Message_YN");
    return panel != nullptr && panel->isVisible() && !NoticeTitle().empty() ? panel : nullptr;
  }
  /// The title of the notice shown, "" when none.
  static std::string NoticeTitle() {
    engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
    engine::Node* box = engine::Widget::seekByName(root, "Message_UI");
    if (box == nullptr || !box->getParent()->isVisible()) return "";
    return TextOf(box, "Message_Text1");
  }
  /// Answers the two-button notice shown: yes or no; false when none shows.
  bool Answer(bool yes) {
    engine::Node* panel = YesNoPanel();
    if (panel == nullptr) return false;
    Tap(engine::Widget::seekByName(panel, yes ? "Message_YN_Y" : "Message_YN_N"));
    step(60);  // the box closes
    return true;
  }
  /// Presses OK on one-button notices while one shows.
  void DismissNotices() {
    step();
    for (int i = 0; i < 8 && !NoticeTitle().empty(); ++i) {
      engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
      engine::Node* panel = engine::Widget::seekByName(root, "Message_Y");
      if (panel == nullptr || !panel->isVisible()) return;
      Tap(engine::Widget::seekByName(panel, "Message_Y_Y"));
      step(60);
    }
  }
  static uint64_t Warnings(int code) { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(code); }

  UIWait* wait = nullptr;
};
