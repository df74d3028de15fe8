// The title screen: its panels for a new and a known player, the agreement, the logins and the
// store link.
#include <gtest/gtest.h>

#include <string>

#include "Base/CoreConstants.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Keep/MyPlayerKeep.h"
#include "Mgr/SceneChangeData.h"
#include "Scene/LoadingScene.h"
#include "Scene/LobbyFixture.h"
#include "UI/UIHome.h"
#include "engine/core/Director.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
// The fixture for the title screen. Title() has to run before any lookup, because Find, Shown and
// Press search below home, which is null until then. SetUp adds a scene change listener that
// counts built lobbies, so a test can tell one login from two.
class UIHomeTest : public LobbyTest {
 protected:
  /// Enters a loading scene (no network) and runs it until the title screen offers its panel.
  UIHome* Title() {
    LoadingScene* loading = Enter<LoadingScene>(LoadingScene::CreateScene());
    home = loading->GetHome();
    EXPECT_TRUE(RunUntil([this] { return !Shown("HomePage_Loading"); }));
    return home;
  }
  engine::Node* Find(const std::string& name) const { return engine::Widget::seekByName(home, name); }
  engine::Button* FindButton(const std::string& name) const { return dynamic_cast<engine::Button*>(Find(name)); }
  // A name that isn't found counts as not shown, so a false result covers both a hidden widget and
  // a missing one.
  bool Shown(const std::string& name) const { return Find(name) != nullptr && Find(name)->isVisibleInTree(); }
  // The extra step lets the screen react. Tests that need two presses before that step call Tap
  // directly.
  void Press(const std::string& name) {
    Tap(Find(name));
    step();
  }
  /// How many lobby scenes announced themselves.
  int LobbiesBuilt() const { return lobbies; }

  void SetUp() override {
    LobbyTest::SetUp();
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kEventSceneChange, 100, [this](engine::EventCustom* event) {
          const auto* data = static_cast<const SceneChangeData*>(event->getUserData());
          // The condition adds 1 or 0: events of another phase or for another scene leave the
          // count as it is.
          lobbies += data->phase == 0 && data->current == Scene_Wait;
        });
  }

  UIHome* home = nullptr;
  int lobbies = 0;
};

TEST_F(UIHomeTest, ANewPlayerGetsTheLoginPanelWithFacebookLockedAndBothTeachingFlags) {
  Title();
  EXPECT_TRUE(Shown("HomePage_FirstBox"));
  EXPECT_FALSE(Shown("HomePage_PlayBox"));
  EXPECT_FALSE(FindButton("HomePage_Button1")->isEnabled());
  EXPECT_EQ(dynamic_cast<engine::Text*>(Find("APKVersionNB"))->getString(), "1.2.3");
  EXPECT_TRUE(MySingleton<MyGlobal>::GetInstance()->showLobbyTutorial);
  EXPECT_TRUE(MySingleton<MyGlobal>::GetInstance()->showBattleTutorial);
}

TEST_F(UIHomeTest, AKnownPlayerGetsOnlyThePlayPanelWhoseButtonStartsTheLobby) {
  // The ID has to be set before Title(), because the panel is chosen while the title screen
  // starts. An ID of 0 already counts as a known player.
  MySingleton<MyPlayerKeep>::GetInstance()->_SetID(0);
  Title();
  EXPECT_TRUE(Shown("HomePage_PlayBox"));
  EXPECT_FALSE(Shown("HomePage_FirstBox"));
  EXPECT_FALSE(MySingleton<MyGlobal>::GetInstance()->showLobbyTutorial);
  Tap(Find("HomePage_Button3"));
  Tap(Find("HomePage_Button3"));
  step();
  EXPECT_EQ(RunningScene(), "WaitScene");
  EXPECT_EQ(LobbiesBuilt(), 1) << "a second press in the same frame changes nothing";
}

TEST_F(UIHomeTest, TheAgreementUnlocksFacebookAndTintsItsTitle) {
  Title();
  engine::Button* facebook = FindButton("HomePage_Button1");
  // The box is a toggle: the first press unlocks the button, the second locks it again.
  Press("HomePage_CheckBox");
  EXPECT_TRUE(home->IsAgreed());
  EXPECT_TRUE(facebook->isEnabled());
  EXPECT_EQ(facebook->getTitleColor(), engine::Color3B(149, 149, 149));
  Press("HomePage_CheckBox");
  EXPECT_FALSE(facebook->isEnabled());
  EXPECT_EQ(facebook->getTitleColor(), engine::Color3B(50, 50, 50));
}

TEST_F(UIHomeTest, TheGuestConfirmationClosesOnNoAndLogsInOnceOnYes) {
  Title();
  Press("HomePage_Button2");
  EXPECT_TRUE(Shown("HomePage_Message"));
  Press("Message_YN_N");
  EXPECT_FALSE(Shown("HomePage_Message"));
  // An empty name means that no scene change is pending: answering no starts no login.
  EXPECT_EQ(NextScene(), "");

  Press("HomePage_Button2");
  // The reference keeps the button alive across the change to the lobby, so its state can still be
  // read below.
  engine::RefPtr<engine::Button> guest = FindButton("HomePage_Button2");
  Tap(Find("Message_YN_Y"));
  Tap(Find("Message_YN_Y"));
  step();
  EXPECT_EQ(RunningScene(), "WaitScene");
  EXPECT_EQ(LobbiesBuilt(), 1);
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetID(), 0) << "a local account";
  EXPECT_FALSE(guest->isEnabled());
}

TEST_F(UIHomeTest, AFacebookLoginLocksTheLoginButtonsForFourSeconds) {
  Title();
  Press("HomePage_CheckBox");
  Press("HomePage_Button1");
  EXPECT_TRUE(home->IsBusy());
  EXPECT_FALSE(FindButton("HomePage_Button1")->isEnabled());
  EXPECT_FALSE(FindButton("HomePage_Button2")->isEnabled());
  // The button is locked, so this press must not start a second login.
  Press("HomePage_Button1");
  EXPECT_EQ(NextScene(), "") << "no answer from Facebook: the screen stays";
  // Four seconds at 60 steps per second are 240 steps, after which both buttons work again.
  step(4 * 60);
  EXPECT_FALSE(home->IsBusy());
  EXPECT_TRUE(FindButton("HomePage_Button1")->isEnabled());
  EXPECT_TRUE(FindButton("HomePage_Button2")->isEnabled());

  // The answer is delivered by hand, after the lock has run out, and it still logs the player in.
  // No step follows, so the lobby is read as the next scene.
  home->OnGetFBID("fb-77", "Ana");
  EXPECT_STREQ(MySingleton<MyPlayerKeep>::GetInstance()->GetFBID(), "fb-77");
  EXPECT_EQ(NextScene(), "WaitScene");
}

TEST_F(UIHomeTest, TheUpdatePromptOpensTheStorePageAndStays) {
  Title();
  home->ShowUpdateUI();
  EXPECT_FALSE(Shown("HomePage_FirstBox"));
  Press("Message_Y_Y");
  // The comparison with a one-element list also proves that the page was opened once.
  EXPECT_EQ(engine::UrlOpener::getInstance()->getOpenedUrls(), std::vector<std::string>{kStorePageUrl});
  EXPECT_TRUE(Shown("HomePage_Message1"));
}
}  // namespace
