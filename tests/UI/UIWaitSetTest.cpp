// The settings hub: its two switches kept across a restart, its child screens built once above it
// and unregistered with it, the promotion request and the three links.
#include <gtest/gtest.h>

#include "App/Lifecycle.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Keep/MySetKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/WaitEmptyScene.h"
#include "UI/LobbySetFixture.h"
#include "UI/UIWait.h"
#include "UI/UIWaitSet.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"

namespace {
// Taps the buttons of the settings hub and follows each tap to where it takes effect: the button
// image, the stored volumes, the audio manager, the UI manager, the URL opener or the lobby.
// OpenHub sets the hub that the helper and the tests read, so it comes first in each test and
// again after a restart. Child screens are reached through their hub button and their UI index,
// while the promotions belong to the lobby and are looked up there.
class UIWaitSetTest : public LobbySetTest {
 protected:
  // The image name tells a switch's state, as it is compared with the on and off constants of
  // UIWaitSet.
  std::string Shown(const std::string& name) { return Find<engine::Button>(hub, name)->getShownImage(); }
  static MySetKeep* Settings() { return MySingleton<MySetKeep>::GetInstance(); }
};

TEST_F(UIWaitSetTest, SwitchesTurnMusicAndSoundOffAndOnAndOffSurvivesARestart) {
  OpenHub();
  ASSERT_TRUE(hub->isVisible());
  EXPECT_EQ(Shown("WaitSet_Music"), UIWaitSet::kMusicOn) << "a new player hears both";
  EXPECT_EQ(Shown("WaitSet_Sound"), UIWaitSet::kSoundOn);

  TapNamed(hub, "WaitSet_Music");
  EXPECT_EQ(Settings()->GetMusicVolume(), 0.0);
  EXPECT_EQ(Shown("WaitSet_Music"), UIWaitSet::kMusicOff);
  EXPECT_EQ(MySingleton<MyAudioMgr>::GetInstance()->GetMusicVolume(), 0.0) << "the audio manager heard the change";
  TapNamed(hub, "WaitSet_Music");
  EXPECT_EQ(Settings()->GetMusicVolume(), 1.0);
  EXPECT_EQ(Shown("WaitSet_Music"), UIWaitSet::kMusicOn);
  // The music switch has been tapped twice by now, and the effect volume must not have moved.
  EXPECT_EQ(Settings()->GetEffectVolume(), 1.0) << "one switch, one volume";

  // Both switches go off before the restart because on is what a new player gets; only a saved off
  // can be told from a default.
  TapNamed(hub, "WaitSet_Music");
  TapNamed(hub, "WaitSet_Sound");
  EXPECT_EQ(Shown("WaitSet_Sound"), UIWaitSet::kSoundOff);
  // Everything is torn down and created again, so the values and images below can come only from
  // what was saved.
  DestroyAll();
  CreateAll();
  OpenHub();
  EXPECT_EQ(Settings()->GetMusicVolume(), 0.0);
  EXPECT_EQ(Settings()->GetEffectVolume(), 0.0);
  EXPECT_EQ(Shown("WaitSet_Music"), UIWaitSet::kMusicOff);
  EXPECT_EQ(Shown("WaitSet_Sound"), UIWaitSet::kSoundOff);
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UIWaitSetTest, ChildScreensAreBuiltOnceAboveTheHubAndUnregisteredWithIt) {
  OpenHub();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  // Each button with the UI index its screen registers under and the z order it must get.
  const struct {
    const char* button;
    int uiIndex;
    int zOrder;
  } kChildren[] = {{"WaitSet_MonsterData", 16, 32000}, {"WaitSet_Item", 17, 32100}, {"WaitSet_Gift", 18, 32200},
                   {"WaitSet_Ins", 19, 32300}, {"WaitSet_Friends", 20, 32800}};
  for (const auto& child : kChildren) {
    UIBase* screen = OpenFromHub(child.button, child.uiIndex);
    ASSERT_NE(screen, nullptr) << child.button;
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->getLocalZOrder(), child.zOrder);
    EXPECT_GT(screen->getLocalZOrder(), hub->getLocalZOrder());
    EXPECT_EQ(screen->GetUIIndex(), child.uiIndex);
    EXPECT_TRUE(ui->ContainsUI(child.uiIndex));
    EXPECT_TRUE(hub->isVisible()) << "the hub stays open under " << child.button;
    bool hide = false;
    // Hides the child through the manager, with the flag passed by address. The next tap on the
    // button must then show the same object again, which the pointer comparison proves.
    EXPECT_TRUE(ui->RunUI(child.uiIndex, UIRun_Show, &hide));
    EXPECT_EQ(OpenFromHub(child.button, child.uiIndex), screen) << "built once";
    EXPECT_TRUE(screen->isVisible());
    // The child lies above the hub, so it is hidden before the next hub button is tapped.
    screen->Show(false);
  }

  // Changing to the empty scene takes the lobby down with the hub. The manager outlives them and
  // must not keep entries for the five children.
  Enter<WaitEmptyScene>(WaitEmptyScene::CreateScene());
  for (int index = 16; index <= 20; ++index) EXPECT_FALSE(ui->ContainsUI(index)) << index;
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UIWaitSetTest, TheLinksGoToTheBrowserCloseHidesAndThePromotionGoesToTheLobby) {
  OpenHub();
  for (const char* link : {"WaitSet_FB", "WaitSet_MoreGame", "WaitSet_Gamer"}) TapNamed(hub, link);
  const std::vector<std::string>& opened = engine::UrlOpener::getInstance()->getOpenedUrls();
  // Asserted, since the comparisons below index into the list.
  ASSERT_EQ(opened.size(), 3u);
  // rfind with position 0 can match only at the very start, so this is a test for the prefix.
  for (const std::string& url : opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_NE(opened[0], opened[1]);
  EXPECT_NE(opened[1], opened[2]);
  TapNamed(hub, "WaitSet_Close");
  EXPECT_FALSE(hub->isVisible());

  // Close has hidden the hub, so it is opened again from the lobby's button.
  TapNamed(wait, "Wait_Set");
  ASSERT_TRUE(hub->isVisible());
  TapNamed(hub, "WaitSet_AD");
  // 23 is the promotions' index among the lobby's children; the hub only passes the request on.
  UIBase* promotions = wait->GetChildScreen(23);
  ASSERT_NE(promotions, nullptr);
  EXPECT_TRUE(promotions->isVisible());
  EXPECT_TRUE(hub->isVisible()) << "the promotions open above the hub";
}

TEST_F(UIWaitSetTest, InTestModeTheForumLinkIsHiddenAndTheOtherLinksStay) {
  // Set before OpenHub, so that the hub already opens in test mode.
  MySingleton<MyGlobal>::GetInstance()->testMode = true;
  OpenHub();
  // isVisible reads the button's own flag, while isVisibleInTree also needs its parents to be
  // visible. The forum button itself must therefore be switched off, and the other two must really
  // be on view.
  EXPECT_FALSE(Find<engine::Button>(hub, "WaitSet_Gamer")->isVisible());
  EXPECT_TRUE(Find<engine::Button>(hub, "WaitSet_FB")->isVisibleInTree());
  EXPECT_TRUE(Find<engine::Button>(hub, "WaitSet_MoreGame")->isVisibleInTree());
}
}  // namespace
