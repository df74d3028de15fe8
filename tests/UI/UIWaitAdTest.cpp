// The promotions screen on a real lobby: the pictures newest id first at their own size, shown at
// the first lobby visit of a day once the login notices are put away and not again that day, and
// never with an empty table; a new player's first instruction comes after them, alone.
#include <gtest/gtest.h>

#include "Data/MyAdDataMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/WaitEmptyScene.h"
#include "UI/LobbyScreenFixture.h"
#include "UI/UIWaitAd.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace {
// Checks when the promotions screen appears in the lobby and what it lists, by walking a day's
// first visit from the login notices onward. Promotions() asks the lobby for its child screen and
// gives null while that screen has not been built, which lets a test tell "not built yet" from
// "built but hidden". The notices have to be dismissed before the promotions can be expected, and
// closing the promotions is what lets a new player's instruction appear.
class UIWaitAdTest : public LobbyScreenTest {
 protected:
  UIWaitAd* Promotions() const { return dynamic_cast<UIWaitAd*>(wait->GetChildScreen(UIWaitAd::kUIIndex)); }
};

TEST_F(UIWaitAdTest, TheDaysFirstVisitShowsThePicturesNewestFirstAtTheirOwnSize) {
  Lobby(true);
  DismissNotices();  // the day's login rewards come first
  step();
  UIWaitAd* screen = Promotions();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isVisible());
  auto* list = Seek<engine::ListView>(screen, "WaitSetAD_ListView");
  ASSERT_EQ(list->getItemCount(), 3u);
  const char* expected[] = {"Resources/UI/AD/ad-03.png", "Resources/UI/AD/ad-02.png", "Resources/UI/AD/ad-01.png"};
  for (size_t i = 0; i < 3; ++i) {
    auto* row = static_cast<engine::ImageView*>(list->getItem(i));
    EXPECT_EQ(row->getRenderFile(), expected[i]);
    EXPECT_FLOAT_EQ(row->getContentSize().width, 560.0f) << "the picture's size, not the template's 100";
    EXPECT_FLOAT_EQ(row->getContentSize().height, 250.0f);
  }
  // The y axis points up, so the first row has the larger y. Rows 250 high must lie 250 apart, and
  // 249 leaves one unit for rounding.
  EXPECT_GT(list->getItem(0)->getPositionY(), list->getItem(1)->getPositionY() + 249.0f) << "rows do not overlap";

  Tap(Seek(screen, "WaitSetAD_Close"));
  step();
  EXPECT_FALSE(screen->isVisible());
  bool show = true;
  // The command takes a pointer to its flag, so the value needs a variable of its own.
  EXPECT_TRUE(MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWait::kUIIndex, UIRun_ShowWaitAd, &show));
  EXPECT_TRUE(screen->isVisible()) << "the settings hub can show it again";

  // Leaves the lobby and lets the empty scene lead back into a new one. From here on the manager
  // is asked, because `screen` and `wait` belong to the lobby that was left.
  Enter<WaitEmptyScene>(WaitEmptyScene::CreateScene());
  step();
  ASSERT_EQ(RunningScene(), "WaitScene");
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(UIWaitAd::kUIIndex)) << "not again that day";
}

TEST_F(UIWaitAdTest, AnEmptyPromotionTableNeverShowsTheScreen) {
  LoadGame();
  // Cleared after the game data is loaded and before the lobby is made, as the lobby decides at
  // its first visit whether there is anything to show.
  MySingleton<MyAdDataMgr>::GetInstance()->ClearData();
  wait = Enter<WaitScene>(WaitScene::CreateScene())->GetWait();
  DismissNotices();
  step();
  UIWaitAd* screen = Promotions();
  ASSERT_NE(screen, nullptr) << "the first visit of the day built it";
  EXPECT_FALSE(screen->isVisible());
  // Asking for the screen outright must not show it either while the table is empty.
  wait->ShowWaitAd(true);
  EXPECT_FALSE(screen->isVisible());
}
TEST_F(UIWaitAdTest, ANewPlayersFirstVisitOpensTheNoticesThePromotionsAndTheInstructionOneAtATime) {
  // Has to be set before the lobby is entered, since entering it starts the sequence under test.
  MySingleton<MyGlobal>::GetInstance()->showLobbyTutorial = true;
  Lobby(true);
  step();
  // The two login rewards, each alone over the lobby.
  EXPECT_EQ(NoticeTitle(), "Newcomer week, day 1");
  EXPECT_EQ(Promotions(), nullptr) << "the promotions wait under no notice";
  EXPECT_EQ(wait->GetInstructionPicture(), nullptr);
  // Found once and tapped for both notices, because the same message box shows the second after
  // the first.
  engine::Node* ok = Seek(MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot(), "Message_Y_Y");
  Tap(ok);
  step(60);
  EXPECT_EQ(NoticeTitle(), "Daily login, day 1");
  EXPECT_EQ(Promotions(), nullptr);
  Tap(ok);
  step(60);
  ASSERT_EQ(NoticeTitle(), "");

  UIWaitAd* screen = Promotions();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(wait->GetInstructionPicture(), nullptr) << "the instruction waits for the promotions";
  EXPECT_TRUE(MySingleton<MyGlobal>::GetInstance()->showLobbyTutorial) << "not shown yet";
  // Waits longer, to show that the instruction is held back by the open promotions and is not
  // merely a few frames late.
  step(30);
  EXPECT_EQ(wait->GetInstructionPicture(), nullptr);

  Tap(Seek(screen, "WaitSetAD_Close"));
  step(2);
  EXPECT_FALSE(screen->isVisible());
  engine::ImageView* picture = wait->GetInstructionPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_FALSE(MySingleton<MyGlobal>::GetInstance()->showLobbyTutorial);
}
}  // namespace
