// The skills screen on a real lobby: the four own skills as the skill keep holds them, an upgrade
// confirmed through the message box and paid once, the checks repeated when it is confirmed, and
// the refusals that take nothing.
#include <gtest/gtest.h>

#include "Keep/MyPlayerKeep.h"
#include "Keep/MySkillKeep.h"
#include "UI/LobbyScreenFixture.h"
#include "UI/UIWaitSkill.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
// Skill 1 "Strike" is learned at level 1 by a new player: Lv1 -> Lv2 costs 75 coins. Skills 3 and 4
// are not learned.
class UIWaitSkillTest : public LobbyScreenTest {
 protected:
  // The currency is added after the lobby is entered, so it comes on top of what a new player
  // holds; Open(1000) leaves exactly 1000 coins. EXPECT_ is used because gtest's ASSERT_ macros
  // return without a value and cannot stand in a function that returns a pointer.
  UIWaitSkill* Open(int money = 0, int diamonds = 0) {
    Lobby();
    EXPECT_TRUE(player()->AddMoney(money));
    EXPECT_TRUE(player()->AddDiamond(diamonds));
    screen = OpenByButton<UIWaitSkill>("Wait_Skills");
    return screen;
  }
  engine::Button* UpButton(int kind) const { return Seek<engine::Button>(screen, Name("SkillUP", kind)); }
  std::string Text(const char* part, int kind) const { return TextOf(screen, Name(part, kind)); }
  bool Shown(const char* part, int kind) const { return Seek(screen, Name(part, kind))->isVisible(); }
  // The kind goes between the prefix and the part: Name("SkillUP", 1) gives
  // "WaitSkills_P1SkillUP".
  static std::string Name(const char* part, int kind) { return "WaitSkills_P" + std::to_string(kind) + part; }
  static MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
  static uint8_t Level(uint16_t kind) { return (*MySingleton<MySkillKeep>::GetInstance())[kind]; }

  UIWaitSkill* screen = nullptr;
};

TEST_F(UIWaitSkillTest, LearnedSkillsShowLevelDescriptionAndCostsAndUnlearnedOnesAreGreyAndLocked) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(Text("SkillLvName", 1), "Lv1 Strike");
  EXPECT_EQ(Text("SkillPS", 1), "Hits the first foe at your\nfinger for 100% damage.");
  EXPECT_EQ(Text("SkillUPGNB", 1), "75");
  EXPECT_EQ(Text("SkillUPMNB", 1), "0");
  EXPECT_TRUE(UpButton(1)->isEnabled());
  EXPECT_EQ(UpButton(1)->getTag(), 1);

  for (int kind : {3, 4}) {
    SCOPED_TRACE(kind);
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test. A
    // skill not yet learned is still labelled Lv1.
    EXPECT_EQ(Text("SkillLvName", kind).rfind("Lv1 ", 0), 0u);
    const engine::Color4B grey = Seek<engine::Text>(screen, Name("SkillPS", kind))->getTextColor();
    EXPECT_EQ(grey.r, 166);
    EXPECT_EQ(grey.g, 166);
    EXPECT_FALSE(Shown("SkillUPGNB", kind));
    EXPECT_FALSE(Shown("SkillUPMNB", kind));
    EXPECT_FALSE(UpButton(kind)->isEnabled());
    EXPECT_EQ(UpButton(kind)->getNormalImage(), "Resources/UI/Share/team-11b.png");
    EXPECT_EQ(UpButton(kind)->getDisabledImage(), "Resources/UI/Share/team-11b.png");
  }
}

TEST_F(UIWaitSkillTest, EachSkillShowsItsOwnIconDimmedUntilItIsLearned) {
  ASSERT_NE(Open(), nullptr);
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    auto* icon = Seek<engine::ImageView>(screen, Name("SkillIcon", kind));
    ASSERT_NE(icon, nullptr);
    const std::string frame = "Resources/UI/Game/Skill0" + std::to_string(kind) + ".png";
    EXPECT_EQ(icon->getRenderFile(), frame);
    // The file name alone would match even if no sheet held the picture, so the cache is asked for
    // the frame too.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrame(frame), nullptr) << "in a loaded sheet";
    // Two booleans are compared, so both directions are checked: a learned skill must have full
    // red, and an unlearned one must not.
    EXPECT_EQ(icon->getColor().r == 255, Level(static_cast<uint16_t>(kind)) > 0);
  }
}

TEST_F(UIWaitSkillTest, AConfirmedUpgradeIsPaidOnceAndRaisesTheLevel) {
  Open(1000);
  Tap(UpButton(1));
  step();
  EXPECT_EQ(NoticeTitle(), "Upgrade Strike?");
  EXPECT_EQ(Level(1), 1) << "nothing happens before the confirmation";
  EXPECT_EQ(player()->GetMoney(), 1000);

  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(Level(1), 2);
  // 1000 coins less the 75 for Lv1 to Lv2 leaves 925, and the cost label moves on to the 180 of
  // the next step.
  EXPECT_EQ(player()->GetMoney(), 925);
  EXPECT_EQ(Text("SkillLvName", 1), "Lv2 Strike");
  EXPECT_EQ(Text("SkillUPGNB", 1), "180");
  EXPECT_EQ(TextOf(wait, "Wait_MoneyNB"), "925");
  // Answer returns false once no notice is waiting, so a second confirmation has nothing to pay
  // for.
  EXPECT_FALSE(Answer(true)) << "one notice, one upgrade";
  EXPECT_EQ(player()->GetMoney(), 925);
}

TEST_F(UIWaitSkillTest, RefusedUpgradesTakeNothing) {
  // Too little money: the click and nothing else.
  Open(74);
  Tap(UpButton(1));
  step();
  // 74 coins are one short of the price of 75, and an empty title means that no notice came up.
  EXPECT_EQ(NoticeTitle(), "");
  EXPECT_EQ(Level(1), 1);
  EXPECT_EQ(player()->GetMoney(), 74);

  // Declined: nothing changes.
  ASSERT_TRUE(player()->AddMoney(100));
  // 74 + 100 = 174 coins cover the price, so this time the box does open.
  Tap(UpButton(1));
  step();
  ASSERT_TRUE(Answer(false));
  EXPECT_EQ(Level(1), 1);
  EXPECT_EQ(player()->GetMoney(), 174);

  // The money went while the box was open: the confirmation checks again and takes nothing.
  Tap(UpButton(1));
  step();
  // Taking 150 leaves 24 coins, below the 75 needed. The box is still there to be answered with
  // yes, so the refusal can come only from the check made on confirming.
  ASSERT_TRUE(player()->AddMoney(-150));
  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(Level(1), 1);
  EXPECT_EQ(player()->GetMoney(), 24);
  EXPECT_EQ(Text("SkillLvName", 1), "Lv1 Strike");
}

TEST_F(UIWaitSkillTest, ASkillAtTheLastLevelHidesItsCostsAndDisablesItsButton) {
  Open(10000000, 100000);
  MySkillKeep* skills = MySingleton<MySkillKeep>::GetInstance();
  while (Level(2) < 29) ASSERT_TRUE(skills->UpgradeSkill(2));
  // The levels were raised on the keep, past the screen, so the labels are refreshed by hand
  // before they are read.
  screen->RefreshSkillDataUI(2);
  EXPECT_EQ(Text("SkillLvName", 2), "Lv29 Flame Burst");
  EXPECT_TRUE(Shown("SkillUPGNB", 2));
  // Confirmed directly, without the message box. This is the step from 29 to the last level, 30,
  // after which there is no further cost to show.
  ASSERT_TRUE(screen->UpgradeSkillConfirmed(2));
  EXPECT_EQ(Text("SkillLvName", 2), "Lv30 Flame Burst");
  EXPECT_FALSE(Shown("SkillUPGNB", 2));
  EXPECT_FALSE(Shown("SkillUPMNB", 2));
  EXPECT_FALSE(UpButton(2)->isEnabled());
  // Read after the last paid upgrade, so the refused call below is measured against the balance it
  // finds.
  const int money = player()->GetMoney();
  EXPECT_FALSE(screen->UpgradeSkillConfirmed(2));
  EXPECT_EQ(player()->GetMoney(), money);
}
}  // namespace
