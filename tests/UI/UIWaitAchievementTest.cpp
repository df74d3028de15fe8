// The achievements and daily tasks screen on a real lobby: rows built from the keeps, a complete
// row collected once and not twice, the finished look, the two tabs, and the reminder cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Keep/MyAchieveKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/MyTaskKeep.h"
#include "Keep/OneyAchieveKeep.h"
#include "Keep/OneyTaskKeep.h"
#include "Data/AchieveData.h"
#include "Data/TaskData.h"
#include "UI/LobbyScreenFixture.h"
#include "UI/UIWaitAchievement.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"

namespace {
// Exercises the achievements screen inside a running lobby: a test changes the progress held in
// the keep singletons, opens the screen through its lobby button, then reads texts, pictures and
// button states back from the row widgets. Progress is set before the screen opens, or followed by
// a call to ShowData, so that the rows are filled from the new values. Rows are found by the tag
// on their collect button and looked up again after a collection or a change of tab, since a
// refill may put other data in the same widget. Payment is checked on the player keep, not on the
// screen.
constexpr uint16_t kKills = 1;       // "Defeat 100 monsters" for 500 coins, then "Defeat 500 monsters"
constexpr uint16_t kPerfect = 25;    // "Clear stage 4 with three stars": shown as 0 or 1 of 1

class UIWaitAchievementTest : public LobbyScreenTest {
 protected:
  UIWaitAchievement* Open() {
    Lobby();
    screen = OpenByButton<UIWaitAchievement>("Wait_Achievement");
    return screen;
  }
  /// The row of an achievement type or task id: the one whose collect button carries it.
  engine::ImageView* Row(uint16_t id) const {
    // Searches below the open screen, so a test has to assign `screen` first. Achievement types
    // and task ids go through this one lookup, and the tab that is showing decides which of the
    // two an id means.
    engine::ListView* list = Seek<engine::ListView>(screen, "WaitAchievement_ListView");
    for (engine::Widget* item : list->getItems())
      if (Seek<engine::Button>(item, "WaitAchievement_P_Button")->getTag() == id)
        return static_cast<engine::ImageView*>(item);
    // Null tells the caller that no row of the current tab carries the id.
    return nullptr;
  }
  static engine::Button* Collect(engine::Node* row) { return Seek<engine::Button>(row, "WaitAchievement_P_Button"); }
  static std::string Icon(engine::Node* row) {
    return Seek<engine::ImageView>(row, "WaitAchievement_P_ItemIcon")->getRenderFile();
  }
  static std::string Background(engine::Node* row) {
    return Seek<engine::ImageView>(row, "WaitAchievement_P_D1")->getRenderFile();
  }
  static MyAchieveKeep* achievements() { return MySingleton<MyAchieveKeep>::GetInstance(); }
  static MyTaskKeep* tasks() { return MySingleton<MyTaskKeep>::GetInstance(); }
  static int Money() { return MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(); }

  // Null until the test opens the screen; Row reads it.
  UIWaitAchievement* screen = nullptr;
};

TEST_F(UIWaitAchievementTest, OpeningClearsTheReminderAndShowsEveryAchievementTypeWithItsProgress) {
  Lobby();
  // Raised before the screen opens, so the 0 read afterwards shows that opening it lowered the
  // flag.
  MySingleton<MySetKeep>::GetInstance()->SetAchievementRemind(1);
  // 30 of the first level's 100 gives all three progress values below: a bar at 30 percent, the
  // text "30" and the limit "/100".
  ASSERT_TRUE(achievements()->AddValue(kKills, 30));
  screen = OpenByButton<UIWaitAchievement>("Wait_Achievement");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(MySingleton<MySetKeep>::GetInstance()->GetAchievementRemind(), 0);
  EXPECT_EQ(Seek<engine::ListView>(screen, "WaitAchievement_ListView")->getItemCount(), achievements()->GetSize());

  engine::ImageView* row = Row(kKills);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_Text1"), "Defeat 100 monsters");
  EXPECT_FLOAT_EQ(Seek<engine::LoadingBar>(row, "WaitAchievement_P_Bar")->getPercent(), 30.0f);
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_NowNB"), "30");
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_MaxNB"), "/100");
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_ItemNB"), "500");
  EXPECT_EQ(Icon(row), "Resources/ItemIcon/item-01.png");
  EXPECT_EQ(Background(row), "Resources/UI/WaitAchievement/achieve-06.png");
  EXPECT_FALSE(Collect(row)->isEnabled());
  EXPECT_EQ(Collect(row)->getDisabledImage(), "Resources/UI/WaitAchievement/achieve-07.png");
  EXPECT_EQ(Collect(row)->getTitleText(), "Not yet");
  EXPECT_EQ(Seek<engine::Button>(screen, "WaitAchievement_Button1")->getNormalImage(),
            "Resources/UI/WaitAchievement/achieve-02a.png");
}

// The counter is not used up by a collection: 120 completes the level of 100, pays 500, and is
// still 120 when the row moves on to the level of 500, where it is too little to collect.
TEST_F(UIWaitAchievementTest, ACompleteAchievementIsCollectedOnceAndShowsItsNextLevel) {
  Lobby();
  ASSERT_TRUE(achievements()->AddValue(kKills, 120));
  screen = OpenByButton<UIWaitAchievement>("Wait_Achievement");
  engine::ImageView* row = Row(kKills);
  ASSERT_TRUE(Collect(row)->isEnabled());
  EXPECT_EQ(Collect(row)->getTitleText(), "Claim");
  const int before = Money();

  Tap(Collect(row));
  step();
  EXPECT_EQ(Money(), before + 500);
  // Looked up again because the collection refilled the list; the old pointer might show something
  // else.
  row = Row(kKills);
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_Text1"), "Defeat 500 monsters");
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_NowNB"), "120");
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_MaxNB"), "/500");
  EXPECT_FALSE(Collect(row)->isEnabled());

  Tap(Collect(row));  // disabled now: the touch changes nothing
  step();
  // Calling the handler directly bypasses the disabled button, so this request reaches the code
  // behind it and has to be refused there.
  screen->UITouchEventReceive(Collect(row), engine::Widget::TouchEventType::Ended);  // and the keep refuses
  EXPECT_EQ(Money(), before + 500);
  // One warning for two attempts: the tap on the disabled button never got as far as the keep.
  EXPECT_EQ(Warnings(111), 1u);
  EXPECT_EQ(TextOf(Row(kKills), "WaitAchievement_P_MaxNB"), "/500");
}

// This type's target is a stage number, not an amount. With the counter at 2 and the target 4 the
// bar stands at 2 / 4 = 50 percent, while the text can only say 0 of 1 or 1 of 1.
TEST_F(UIWaitAchievementTest, TheExactAchievementShowsZeroOrOneOfOneWhileItsBarFollowsTheCounter) {
  Lobby();
  ASSERT_TRUE(achievements()->AddValue(kPerfect, 2));
  screen = OpenByButton<UIWaitAchievement>("Wait_Achievement");
  engine::ImageView* row = Row(kPerfect);
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_NowNB"), "0");
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_MaxNB"), "/1");
  EXPECT_FLOAT_EQ(Seek<engine::LoadingBar>(row, "WaitAchievement_P_Bar")->getPercent(), 50.0f);

  // Sets the counter to the stage itself, where AddValue would have added to the 2 already there.
  ASSERT_TRUE(achievements()->SetValue(kPerfect, 4));
  // The keep changed under an open screen, so the rows are filled again before they are read.
  screen->ShowData(AchievementUI_Achievement);
  row = Row(kPerfect);
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_NowNB"), "1");
  EXPECT_TRUE(Collect(row)->isEnabled());
}

TEST_F(UIWaitAchievementTest, ADoneTaskIsCollectedOnceThenShowsFinishedAndItsRowShowsARewardAgainOnTheOtherTab) {
  Lobby();
  ASSERT_GT(tasks()->GetSize(), 0u);
  const OneyTaskKeep* task = (*tasks())[0];
  const uint16_t id = static_cast<uint16_t>(task->id->GetUint());
  const int reward = task->row->awardCount;
  // Award item 1 is paid in coins; a task with another award is checked against the diamonds, so
  // the test holds whichever task comes first in the keep.
  const bool paysMoney = task->row->awardItem == 1;
  // Adds the whole target in one go, which completes the task from any starting progress.
  ASSERT_TRUE(tasks()->AddValue(task->row->type, task->row->target));
  screen = OpenByButton<UIWaitAchievement>("Wait_Achievement");

  Tap(Seek<engine::Button>(screen, "WaitAchievement_Button2"));
  step();
  EXPECT_EQ(screen->GetTab(), AchievementUI_Task);
  EXPECT_EQ(Seek<engine::Button>(screen, "WaitAchievement_Button2")->getNormalImage(),
            "Resources/UI/WaitAchievement/achieve-01a.png");
  engine::ImageView* row = Row(id);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Background(row), "Resources/UI/WaitAchievement/achieve-05.png");
  ASSERT_TRUE(Collect(row)->isEnabled());
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  const int wallet = paysMoney ? player->GetMoney() : player->GetDiamond();

  Tap(Collect(row));
  step();
  // A second request straight to the handler; the wallet below may have grown by one reward only.
  screen->UITouchEventReceive(Collect(Row(id)), engine::Widget::TouchEventType::Ended);
  EXPECT_EQ(paysMoney ? player->GetMoney() : player->GetDiamond(), wallet + reward) << "paid once";
  EXPECT_EQ(tasks()->GetData(id)->GetState(), TASK_REWARDED);
  row = Row(id);
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_NowNB"), std::to_string(task->row->target));
  EXPECT_EQ(Icon(row), "Resources/ItemIcon/equipbg-18.png");
  EXPECT_FALSE(Seek(row, "WaitAchievement_P_ItemNB")->isVisible());
  EXPECT_EQ(Collect(row)->getTitleText(), "Done");
  EXPECT_FALSE(Collect(row)->isEnabled());

  const std::vector<engine::Widget*> items = Seek<engine::ListView>(screen, "WaitAchievement_ListView")->getItems();
  // The finished row's place in the list, kept so that the widget at the same place can be
  // examined on the other tab.
  const size_t position = static_cast<size_t>(std::find(items.begin(), items.end(), row) - items.begin());
  Tap(Seek<engine::Button>(screen, "WaitAchievement_Button1"));
  step();
  // The finished task hid its reward number and changed its button title. A row filled for an
  // achievement at this place must set both again, or it would keep the look of the task.
  engine::Widget* reused = Seek<engine::ListView>(screen, "WaitAchievement_ListView")->getItem(position);
  EXPECT_TRUE(Seek(reused, "WaitAchievement_P_ItemNB")->isVisible());
  EXPECT_EQ(Collect(reused)->getTitleText(), "Not yet");
  EXPECT_EQ(Background(reused), "Resources/UI/WaitAchievement/achieve-06.png");
}

TEST_F(UIWaitAchievementTest, AnAchievementWithEveryLevelCollectedShowsItsLastLevelFinished) {
  Lobby();
  // The three levels of this type, in order. Each one has to be reached and collected before the
  // next, as GetReward pays for the current level.
  for (int stage : {4, 8, 16}) {
    ASSERT_TRUE(achievements()->SetValue(kPerfect, stage));
    ASSERT_TRUE(achievements()->GetReward(kPerfect));
  }
  screen = OpenByButton<UIWaitAchievement>("Wait_Achievement");
  engine::ImageView* row = Row(kPerfect);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_Text1"), "Clear stage 16 with three stars");
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_NowNB"), "1");
  EXPECT_EQ(TextOf(row, "WaitAchievement_P_MaxNB"), "/1");
  EXPECT_EQ(Collect(row)->getTitleText(), "Done");
  EXPECT_FALSE(Collect(row)->isEnabled());
}
TEST_F(UIWaitAchievementTest, ACollectionLeavesTheListWhereItWasScrolled) {
  Lobby();
  const OneyAchieveKeep* last = (*achievements())[achievements()->GetSize() - 1];
  ASSERT_NE(last, nullptr);
  // Integer division drops the last two digits of the id, so 2503 would give type 25, the number
  // the row's button carries.
  const auto type = static_cast<uint16_t>(last->id->GetUint() / 100);
  ASSERT_TRUE(achievements()->AddValue(type, last->row->target));
  screen = OpenByButton<UIWaitAchievement>("Wait_Achievement");
  auto* list = Seek<engine::ListView>(screen, "WaitAchievement_ListView");
  // Far beyond any real length; the offset the list settles on is read back and compared later, so
  // the test does not depend on the row height.
  list->setScrollOffset(1.0e6f);
  const float bottom = list->getScrollOffset();
  ASSERT_GT(bottom, 0.0f) << "the list is longer than its view";

  ASSERT_EQ(Collect(Row(type))->getTitleText(), "Claim");
  // The tap lands on the button's place in the view, so the last row can be hit only while the
  // list is scrolled down to it.
  Tap(Collect(Row(type)));
  step();
  // The title may now be that of a further level or of a finished one; either shows that the
  // collection happened.
  EXPECT_NE(Collect(Row(type))->getTitleText(), "Claim") << "collected";
  EXPECT_FLOAT_EQ(list->getScrollOffset(), bottom);
}
}  // namespace
