// The lobby shell: money and diamonds, commands and openers, the first visit's promotion and
// instruction picture.
#include <gtest/gtest.h>

#include "Base/MyDebug.h"
#include "Base/DateStamp.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MySetKeep.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/LobbyFixture.h"
#include "Scene/WaitEmptyScene.h"
#include "Scene/WaitScene.h"
#include "UI/UIWait.h"
#include "UI/UIWaitAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {
// Builds on LobbyTest. The wait pointer is filled by Lobby() or by the test itself, and TextOf and
// Find search below it, so a test has to build its lobby before it calls either of them.
class UIWaitTest : public LobbyTest {
 protected:
  /// The lobby; unless `firstVisitToday`, the day's promotions have been seen already.
  UIWait* Lobby(bool firstVisitToday = false) {
    LoadGame();
    // The stamp is set before the scene is created and entered, since that is when the lobby opens
    // the day's promotions. With today's date already in place they stay shut, and a test can tap
    // the lobby's own buttons straight away.
    if (!firstVisitToday) MySingleton<MyGlobal>::GetInstance()->lastAdDateStamp = GetNowDateStamp();
    wait = Enter<WaitScene>(WaitScene::CreateScene())->GetWait();
    return wait;
  }
  // The name must belong to a text widget under the current lobby, because the result of the
  // search is used without a null check.
  std::string TextOf(const std::string& name) const {
    return engine::Widget::seek<engine::Text>(wait, name)->getString();
  }
  engine::Node* Find(const std::string& name) const { return engine::Widget::seekByName(wait, name); }
  // The count belongs to the MyDebug singleton and not to a lobby, so a test that provokes
  // warnings compares it with a value it read beforehand.
  static uint64_t Warnings() { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(); }

  UIWait* wait = nullptr;
};

// Reads the labels straight after each change with no step() between, so the new amount has to
// reach the label within the call that changes it. Each label must also ignore the other currency:
// 150 money leaves the diamonds at 0.
TEST_F(UIWaitTest, MoneyAndDiamondsFollowTheirEvents) {
  Lobby();
  EXPECT_EQ(TextOf("Wait_MoneyNB"), "0");
  EXPECT_EQ(TextOf("Wait_DiamondNB"), "0");
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  ASSERT_TRUE(player->AddMoney(150));
  EXPECT_EQ(TextOf("Wait_MoneyNB"), "150");
  EXPECT_EQ(TextOf("Wait_DiamondNB"), "0");
  ASSERT_TRUE(player->AddDiamond(7));
  // A negative amount spends money: 150 - 50 leaves the 100 expected below, while the 7 diamonds
  // stay.
  ASSERT_TRUE(player->AddMoney(-50));
  EXPECT_EQ(TextOf("Wait_DiamondNB"), "7");
  EXPECT_EQ(TextOf("Wait_MoneyNB"), "100");
}

// Sends commands through MyUIMgr by the lobby's index, as other screens would, and reads their
// effect from the widgets. RunUI answers true for a command the lobby takes and false for one it
// does not.
TEST_F(UIWaitTest, CommandsMoveToolButtonsAndTheStageButtonOpensTheMap) {
  Lobby();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  // The data pairs a number with a flag. For 11 the flag decides the height of Wait_Team: true
  // puts it at kToolButtonUpY, false at kToolButtonDownY.
  MoveToolButtonData up{11, true};
  EXPECT_TRUE(ui->RunUI(UIWait::kUIIndex, UIRun_MoveToolButton, &up));
  EXPECT_FLOAT_EQ(Find("Wait_Team")->getPositionY(), UIWait::kToolButtonUpY);
  MoveToolButtonData down{11, false};
  EXPECT_TRUE(ui->RunUI(UIWait::kUIIndex, UIRun_MoveToolButton, &down));
  EXPECT_FLOAT_EQ(Find("Wait_Team")->getPositionY(), UIWait::kToolButtonDownY);
  // Another number is accepted as well; just the return value is checked for it.
  MoveToolButtonData other{8, true};
  EXPECT_TRUE(ui->RunUI(UIWait::kUIIndex, UIRun_MoveToolButton, &other));

  // The screen is looked up only after a step, which gives the tap a frame to take effect.
  Tap(Find("Wait_Level"));
  step();
  ASSERT_NE(wait->GetChildScreen(9), nullptr);
  EXPECT_TRUE(wait->GetChildScreen(9)->isVisible());
  // Sent with no argument, yet the zero warnings expected below show that this command does not
  // need one, unlike the four in the next test.
  EXPECT_TRUE(ui->RunUI(UIWait::kUIIndex, UIRun_RefreshBuffList));
  EXPECT_EQ(engine::Widget::seek<engine::ListView>(wait, "Wait_BuffListView")->getItemCount(), 0u);
  // Read before the refused command that follows, so nothing logged for that one can enter this
  // count.
  EXPECT_EQ(Warnings(), 0u);

  bool show = true;
  // The lobby does not take UIRun_Show even with a valid argument: the call returns false and
  // leaves one error line naming index 7.
  EXPECT_FALSE(ui->RunUI(UIWait::kUIIndex, UIRun_Show, &show));
  EXPECT_EQ(countLines("[Error] Error Common! UIIndex = 7, Common = 0\n"), 1u);
}

// A null argument must not stop a command: each of the four still returns true, adds exactly one
// warning and acts as if its flag were false.
TEST_F(UIWaitTest, ACommandWithoutItsArgumentIsWarning1007AndReadsAsFalse) {
  Lobby();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  // Kept so that the end of the test can show that a move command without data left the button
  // where it stood.
  const float teamY = Find("Wait_Team")->getPositionY();
  for (UIRunType command : {UIRun_ShowWaitShop, UIRun_MoveToolButton, UIRun_ShowRole, UIRun_ShowWaitAd}) {
    const uint64_t before = Warnings();
    EXPECT_TRUE(ui->RunUI(UIWait::kUIIndex, command, nullptr)) << command;
    EXPECT_EQ(Warnings(), before + 1) << command;
    // The line carries the command's number, so each command has a line of its own and the
    // expected count stays 1 on every pass, though the log grows.
    EXPECT_EQ(countLines("UIBase::RunUI command " + std::to_string(command) + " without its argument, UIIndex = 7\n"),
              1u);
  }
  EXPECT_FLOAT_EQ(Find("Wait_Team")->getPositionY(), teamY);
  EXPECT_FALSE(Find("Wait_Level")->isVisible()) << "ShowRole without a flag hides, as a false flag does";
}

// Spells out the steps of Lobby() because the reminder has to be set between loading the game and
// building the scene, and Lobby() leaves no gap there.
TEST_F(UIWaitTest, TheAchievementButtonShowsItsReminderFrameUntilItsScreenIsOpened) {
  LoadGame();
  MySingleton<MySetKeep>::GetInstance()->SetAchievementRemind(1);
  MySingleton<MyGlobal>::GetInstance()->lastAdDateStamp = GetNowDateStamp();
  wait = Enter<WaitScene>(WaitScene::CreateScene())->GetWait();
  auto* button = engine::Widget::seek<engine::Button>(wait, "Wait_Achievement");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getShownImage(), "Resources/UI/Wait/wait-10b.png");
  EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrame(button->getShownImage()), nullptr)
      << "the frame is in a loaded sheet";
  Tap(button);
  step();
  EXPECT_EQ(button->getShownImage(), "Resources/UI/Wait/wait-10.png");
  // Opening the screen resets the stored reminder too, not just the picture on the button.
  EXPECT_EQ(MySingleton<MySetKeep>::GetInstance()->GetAchievementRemind(), 0);
}

TEST_F(UIWaitTest, ABuffRowShowsItsIconInALobbyBuiltBeforeAnyOtherScreen) {
  // A player relaunching with charms still working: the lobby is the first screen built, so no
  // other screen has loaded the item icons for it.
  LoadGame();
  MyBuffKeep* buffs = MySingleton<MyBuffKeep>::GetInstance();
  // Both buffs are added after the load and before the lobby is built, so the list has to be
  // filled while the lobby is being set up; no refresh command is sent.
  ASSERT_TRUE(buffs->_AddRewoardMoneyDoubleTimes(3));
  ASSERT_TRUE(buffs->_AddTBoxDropDoubleTimes(10));
  // The frame cache is shared by the whole process. Without emptying it, frames left by an earlier
  // screen could hide that the lobby had not loaded the icons itself.
  engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
  MySingleton<MyGlobal>::GetInstance()->lastAdDateStamp = GetNowDateStamp();
  wait = Enter<WaitScene>(WaitScene::CreateScene())->GetWait();
  auto* list = engine::Widget::seek<engine::ListView>(wait, "Wait_BuffListView");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItemCount(), 2u);
  // Both arrays are in row order: the money buff with 3 uses left comes first, the box buff with
  // 10 second.
  const char* const icons[] = {"Resources/ItemIcon/c-add-00a.png", "Resources/ItemIcon/c-add-00b.png"};
  const char* const counts[] = {"x 3", "x 10"};
  for (size_t row = 0; row < 2; ++row) {
    // The search starts at the row and not at the lobby, since both rows use the same widget names
    // and a search from the top could not tell them apart.
    auto* icon = engine::Widget::seek<engine::ImageView>(list->getItem(row), "Wait_Buff1Icon");
    ASSERT_NE(icon, nullptr) << row;
    EXPECT_EQ(icon->getRenderFile(), icons[row]) << "the icon's frame is in a loaded sheet";
    EXPECT_EQ(engine::Widget::seek<engine::Text>(list->getItem(row), "Wait_Buff1Text")->getString(), counts[row]);
  }
}

// Follows one chain: the promotions open with the lobby, closing them brings up the instruction
// picture, and a tap puts that away. A second lobby on the same day must then open neither
// promotions nor warnings.
TEST_F(UIWaitTest, TheFirstVisitOpensThePromotionAndANewPlayerSeesTheInstructionOnce) {
  MySingleton<MyGlobal>::GetInstance()->showLobbyTutorial = true;
  Lobby(true);
  UIBase* promotions = wait->GetChildScreen(UIWaitAd::kUIIndex);
  ASSERT_NE(promotions, nullptr);
  EXPECT_TRUE(promotions->isVisible());
  Tap(engine::Widget::seekByName(promotions, "WaitSetAD_Close"));
  step();
  EXPECT_FALSE(promotions->isVisible());
  engine::ImageView* picture = wait->GetInstructionPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  // The flag is already down while the picture is still on show, so the instruction counts as seen
  // before the player taps it away.
  EXPECT_FALSE(MySingleton<MyGlobal>::GetInstance()->showLobbyTutorial);
  Tap(picture);
  step();
  EXPECT_FALSE(picture->isVisible());

  // Leaves the lobby for the empty scene, which leads back to a new WaitScene. From here on the
  // wait pointer belongs to the lobby that was left, so the check below asks the manager instead.
  Enter<WaitEmptyScene>(WaitEmptyScene::CreateScene());
  step();
  ASSERT_EQ(RunningScene(), "WaitScene");
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(UIWaitAd::kUIIndex))
      << "the new lobby opens no promotions the same day";
  EXPECT_EQ(Warnings(), 0u);
}
}  // namespace
