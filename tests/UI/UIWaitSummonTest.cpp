// The summon screen driven through its widgets on real keeps: purchases, confirmations and their
// checks, refunds, swipes and the lobby commands.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "UI/PetScreenFixture.h"
#include "UI/UIWait.h"
#include "UI/UIWaitSummon.h"
#include "engine/core/FileUtils.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Timeline.h"
#include "support/SaveKills.h"

namespace {
MyPetKeep* pets() { return MySingleton<MyPetKeep>::GetInstance(); }
MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
MyPropKeep* bag() { return MySingleton<MyPropKeep>::GetInstance(); }

class UIWaitSummonTest : public PetScreenTest {
 protected:
  // Keeps the screen in `summon`, which Press, Buy and AnimationEnded use, so a test calls this
  // before them.
  UIWaitSummon* OpenSummon() {
    summon = Open<UIWaitSummon>("Wait_Summon", UIWaitSummon::kUIIndex);
    EXPECT_NE(summon, nullptr);
    return summon;
  }
  void Press(const std::string& button) { TapAndStep(Find(summon, button)); }
  /// Presses a buy button and confirms its notice.
  void Buy(const std::string& button) {
    // A failed ASSERT_ in this helper returns from Buy only; the test that called it goes on to
    // its next line.
    Press(button);
    ASSERT_TRUE(PressNotice("Message_YN_Y")) << button;
  }
  // Steps until the reveal is over. The buttons for summoning again are checked after this wait,
  // and the tests assert its result so that an animation that does not end fails there.
  bool AnimationEnded() {
    return StepUntil([this] { return summon->GetAnimationType() == UIWaitSummon::SummonAnim_None; });
  }
  /// Adds pets of kind 1 until the keep holds `count`.
  static void FillTo(int count) {
    PlayerPet* pet = nullptr;
    // The count is read again on each turn, so only the missing pets are added: FillTo(10) on the
    // four starting pets adds six, and a count already reached adds none. A refused Add ends the
    // helper through ASSERT_ instead of looping forever.
    while (pets()->GetNumber() < count)
      ASSERT_TRUE(pets()->Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(1), pet));
  }
  static bool HasFigure(engine::Node* view) { return view != nullptr && !view->getChildren().empty(); }

  UIWaitSummon* summon = nullptr;
};

TEST_F(UIWaitSummonTest, SingleTenPullAndTicketSummonsLandTheirPetsInTheKeep) {
  EnterLobby();
  // 11000 coins are exactly one single summon at 1000 and one ten-pull at 10000, so the balance
  // must end at 0.
  ASSERT_TRUE(player()->AddMoney(11000));
  OpenSummon();
  ASSERT_EQ(pets()->GetNumber(), 4);

  Press("WaitSummon_GeneralBuy");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Summon for 1000 coins?"; }));
  ASSERT_TRUE(PressNotice("Message_YN_Y"));
  EXPECT_EQ(pets()->GetNumber(), 5);
  EXPECT_EQ(player()->GetMoney(), 10000);
  // The map is ordered by pet id and ids grow with each pet added, so its last key is the pet just
  // hatched.
  const uint32_t first = pets()->GetMap().rbegin()->first;
  EXPECT_TRUE(pets()->IsNewPet(first));
  EXPECT_EQ(summon->GetAnimationType(), UIWaitSummon::SummonAnim_GeneralSummon);
  EXPECT_TRUE(HasFigure(Find(summon, "WaitSummon_Demon")));
  EXPECT_FLOAT_EQ(Find(summon, "WaitSummon_Demon")->getScaleX(), 0.8f);
  // The star picture is worked out from the rank of the pet in the keep, which ties what the
  // screen reveals to what was really added.
  EXPECT_EQ(static_cast<engine::ImageView*>(Find(summon, "WaitSummon_DemonStar"))->getRenderFile(),
            "Resources/UI/Share/friend-08-" + std::to_string(pets()->GetPet(first)->GetRank()) + ".png");
  ASSERT_TRUE(AnimationEnded());
  EXPECT_TRUE(Shown(summon, "WaitSummon_GeneralBuyAgain"));
  // No ticket is held yet, so the button for going again is the one that costs coins.
  EXPECT_FALSE(Shown(summon, "WaitSummon_GeneralCouponAgain"));

  Press("WaitSummon_OK");
  Buy("WaitSummon_GeneralBuy10");
  // 5 pets + 11 = 16.
  EXPECT_EQ(pets()->GetNumber(), 16) << "a ten-pull hatches eleven pets";
  EXPECT_EQ(player()->GetMoney(), 0) << "the price is taken once";
  for (int k = 1; k <= UIWaitSummon::kTenPullPets; ++k)
    EXPECT_TRUE(HasFigure(Find(summon, "WaitSummon_Demon" + std::to_string(k)))) << k;
  EXPECT_EQ(summon->GetAnimationType(), UIWaitSummon::SummonAnim_GeneralSummon10);
  ASSERT_TRUE(AnimationEnded());
  EXPECT_TRUE(Shown(summon, "WaitSummon_GeneralBuy10Again"));

  // Tickets come into the bag while the result is still shown. After OK the page offers the ticket
  // button in place of the coin button.
  ASSERT_TRUE(bag()->AddNumber(PROP_SUMMON_TICKET, 2));
  Press("WaitSummon_OK");
  EXPECT_TRUE(Shown(summon, "WaitSummon_GeneralCoupon"));
  EXPECT_FALSE(Shown(summon, "WaitSummon_GeneralBuy"));
  Buy("WaitSummon_GeneralCoupon");
  EXPECT_EQ(pets()->GetNumber(), 17);
  EXPECT_EQ(bag()->GetNumber(PROP_SUMMON_TICKET), 1);
  ASSERT_TRUE(AnimationEnded());
  EXPECT_TRUE(Shown(summon, "WaitSummon_GeneralCouponAgain")) << "a ticket is left";
  // Press and not Buy: this button opens no notice, so there is none to confirm.
  Press("WaitSummon_GeneralCouponAgain");
  EXPECT_EQ(pets()->GetNumber(), 18) << "again buys without a confirmation";
  EXPECT_EQ(bag()->GetNumber(PROP_SUMMON_TICKET), 0);
  ASSERT_TRUE(AnimationEnded());
  EXPECT_TRUE(Shown(summon, "WaitSummon_GeneralBuyAgain")) << "no ticket left";
  EXPECT_EQ(player()->GetMoney(), 0);
}

TEST_F(UIWaitSummonTest, ASummonThePlayerCannotPayTakesNothing) {
  EnterLobby();
  // Both balances are one short of a price: 999 of 1000 coins and 29 of 30 diamonds.
  ASSERT_TRUE(player()->AddMoney(999));
  ASSERT_TRUE(player()->AddDiamond(29));
  OpenSummon();
  Press("WaitSummon_GeneralBuy");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Not enough coins"; }));
  ASSERT_TRUE(PressNotice("Message_YN_N"));
  // Called directly, without swiping to the high page first.
  summon->ShowHighSummonMsg();
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Not enough diamonds"; }));
  ASSERT_TRUE(PressNotice("Message_YN_N"));
  summon->ShowNormalTicketSummonMsg();
  // Thirty steps give a late notice time to appear, so an empty title afterwards means that none
  // was raised.
  step(30);
  EXPECT_EQ(NoticeTitle(), "") << "no ticket: nothing at all";

  // 999 + 1 reaches the price exactly, so the confirmation opens; the coin is taken away again
  // before it is answered.
  ASSERT_TRUE(player()->AddMoney(1));
  Press("WaitSummon_GeneralBuy");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Summon for 1000 coins?"; }));
  ASSERT_TRUE(player()->AddMoney(-1)) << "spent while the confirmation is open";
  ASSERT_TRUE(PressNotice("Message_YN_Y"));
  EXPECT_TRUE(StepUntil([] { return NoticeTitle() == "Not enough coins"; })) << "the checks run again";
  EXPECT_EQ(pets()->GetNumber(), 4);
  EXPECT_EQ(player()->GetMoney(), 999);
  EXPECT_EQ(player()->GetDiamond(), 29);
  EXPECT_EQ(summon->GetAnimationType(), UIWaitSummon::SummonAnim_None);
}

TEST_F(UIWaitSummonTest, AFullStorehouseRefusesBeforeCharging) {
  EnterLobby();
  // Enough coins for the ten-pull, so only the lack of places can refuse it: 10 held + 11 = 21,
  // one over the 20.
  ASSERT_TRUE(player()->AddMoney(20000));
  FillTo(10);
  OpenSummon();
  Press("WaitSummon_GeneralBuy10");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Storehouse full"; })) << "10 + 11 places needed, 20 held";
  ASSERT_TRUE(PressNotice("Message_Y_Y"));
  EXPECT_EQ(player()->GetMoney(), 20000);
  EXPECT_EQ(pets()->GetNumber(), 10);

  // 19 + 1 = 20 still fits, which pins the limit from the other side. The next summon would need
  // place 21.
  FillTo(19);
  Buy("WaitSummon_GeneralBuy");
  EXPECT_EQ(pets()->GetNumber(), 20) << "the last place";
  EXPECT_EQ(player()->GetMoney(), 19000);
  ASSERT_TRUE(AnimationEnded());
  // Going again skips the confirmation but not the check for room.
  Press("WaitSummon_GeneralBuyAgain");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Storehouse full"; }));
  EXPECT_EQ(player()->GetMoney(), 19000);
  EXPECT_EQ(pets()->GetNumber(), 20);
}

TEST_F(UIWaitSummonTest, ASummonThatHatchesNoPetGivesThePriceBack) {
  // An egg whose mask no pet kind shares: every draw yields no pet.
  writable_.write("Res/Data/DemonEgg.json",
                  R"([{"DemonEggID": 1, "Demon_Rank1": 1, "Demon_Rank2": 0, "Demon_Rank3": 0, "Demon_Rank4": 0,)"
                  R"( "Demon_Rank5": 0, "Demon_Rank6": 0, "DemonEgg_Mask": 64}])");
  EnterLobby();
  // 10000 coins are exactly the price of the ten-pull, so it can be charged at all only if the
  // 1000 of the single summon before it came back.
  ASSERT_TRUE(player()->AddMoney(10000));
  ASSERT_TRUE(bag()->AddNumber(PROP_SUMMON_TICKET, 1));
  OpenSummon();
  summon->ConfirmNormalSummon();
  EXPECT_EQ(player()->GetMoney(), 10000);
  summon->ConfirmNormalTenSummon();
  EXPECT_EQ(player()->GetMoney(), 10000);
  summon->ConfirmNormalTicketSummon();
  EXPECT_EQ(bag()->GetNumber(PROP_SUMMON_TICKET), 1);
  EXPECT_EQ(pets()->GetNumber(), 4);
  EXPECT_EQ(summon->GetAnimationType(), UIWaitSummon::SummonAnim_None) << "nothing to reveal";
  // Three summons ran, but only the ten-pull draws eleven pets, so its line is logged once.
  EXPECT_EQ(countLines("UIWaitSummon::Summon 0 of 11 pets hatched\n"), 1u);
}

TEST_F(UIWaitSummonTest, ASummonWhoseChargeIsRefusedDrawsNothing) {
  EnterLobby();
  // 5000 coins would pay for the summon, so the refused charge is what stops it and not the price
  // check.
  ASSERT_TRUE(player()->AddMoney(5000));
  // Money changed behind the wallet's back: its integrity test fails and it refuses every change.
  player()->GetDocumentForTest()["Money"].SetInt(6000);
  OpenSummon();
  summon->ConfirmNormalSummon();
  EXPECT_EQ(pets()->GetNumber(), 4);
  EXPECT_EQ(player()->GetMoney(), 6000);
  EXPECT_EQ(summon->GetAnimationType(), UIWaitSummon::SummonAnim_None);
}

TEST_F(UIWaitSummonTest, ASwipeSwitchesThePageOnceAndThePageParticleFollows) {
  EnterLobby();
  OpenSummon();
  auto* pad = static_cast<engine::Widget*>(Find(summon, "WaitSummonTouch"));
  ASSERT_NE(summon->GetParticle(UIWaitSummon::Summon_Normal), nullptr);
  EXPECT_EQ(summon->GetParticle(UIWaitSummon::Summon_Normal)->getFile(), "Particle/Bubble-p.plist");

  Drag(pad, {{-15, 0}});
  EXPECT_EQ(summon->GetSummonType(), UIWaitSummon::Summon_Normal) << "15 units are not a swipe";
  // The first move passes the swipe distance, which lies above 15 units and no higher than 25. The
  // longer moves back and forth belong to the same touch and must not count as new swipes.
  Drag(pad, {{-25, 0}, {60, 0}, {-80, 0}});
  EXPECT_EQ(summon->GetSummonType(), UIWaitSummon::Summon_High) << "one touch switches once";
  EXPECT_EQ(summon->GetAnimationType(), UIWaitSummon::SummonAnim_GeneralL);
  ASSERT_TRUE(StepUntil([this] { return summon->GetAnimationType() == UIWaitSummon::SummonAnim_None; }));
  // By the end of the switch the particle of the page left behind is gone and the new page has its
  // own.
  EXPECT_EQ(summon->GetParticle(UIWaitSummon::Summon_Normal), nullptr);
  ASSERT_NE(summon->GetParticle(UIWaitSummon::Summon_High), nullptr);
  EXPECT_EQ(summon->GetParticle(UIWaitSummon::Summon_High)->getFile(), "Particle/Bubble-y.plist");
  EXPECT_TRUE(Shown(summon, "WaitSummon_HighBuy"));
  EXPECT_FALSE(Shown(summon, "WaitSummon_GeneralBuy"));

  ASSERT_TRUE(player()->AddDiamond(30));
  Buy("WaitSummon_HighBuy");
  EXPECT_EQ(player()->GetDiamond(), 0);
  ASSERT_TRUE(AnimationEnded());
  Press("WaitSummon_OK");
  // OK must lead back to the page the summon was bought on, so the timeline rests on the high
  // page's frame.
  EXPECT_EQ(summon->GetTimeline()->getCurrentFrame(), 54) << "the high page's resting frame";
  EXPECT_TRUE(Shown(summon, "WaitSummon_HighBuy"));
}

TEST_F(UIWaitSummonTest, OpeningRaisesTheToolButtonAndHidesTheLobbyFigures) {
  EnterLobby();
  OpenSummon();
  // This button belongs to the lobby and not to the summon screen, so it can still be read after
  // the screen closes.
  engine::Node* button = Find(WaitNode(), "Wait_Summon");
  EXPECT_FLOAT_EQ(button->getPositionY(), UIWait::kToolButtonUpY);
  EXPECT_FALSE(Shown(WaitNode(), "Wait_Demon_1"));
  Press("WaitSummon_Close");
  EXPECT_FALSE(summon->isVisible());
  EXPECT_FLOAT_EQ(button->getPositionY(), UIWait::kToolButtonDownY);
  EXPECT_TRUE(Shown(WaitNode(), "Wait_Demon_1"));
}
}  // namespace

namespace {
TEST_F(UIWaitSummonTest, SummonedPetsAreSavedBeforeTheirPrice) {
  EnterLobby([] {
    // Eighteen summons on top of the four starting pets need 22 places. The extra 20 raise the
    // limit of 20 to 40, so a full storehouse cannot refuse one.
    ASSERT_TRUE(pets()->AddMax(20));
    ASSERT_TRUE(bag()->AddNumber(PROP_SUMMON_TICKET, 9));
  });
  // 9000 coins pay for nine summons at 1000, as the nine tickets do for the other sweep.
  ASSERT_TRUE(player()->AddMoney(9000));
  OpenSummon();
  // Builds the action for one sweep. The inner lambda copies the button pointer, which stays valid
  // because it points to a string literal. Waiting for the reveal and pressing OK brings the page
  // back, so the same button can be pressed in the next round.
  const auto summonWith = [this](const char* button) {
    return [this, button] {
      Buy(button);
      ASSERT_TRUE(AnimationEnded());
      Press("WaitSummon_OK");
    };
  };
  const std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  // Once per kill and once without: nine summons with the tickets, then nine for coins.
  SweepSaveKills(dir, {{"f.bin"}, {"e.bin"}}, summonWith("WaitSummon_GeneralCoupon"), [] { step(120); });
  SweepSaveKills(dir, {{"b.bin"}, {"e.bin"}}, summonWith("WaitSummon_GeneralBuy"), [] { step(120); });
  // Four pets at the start and nine from each of the two sweeps make 22. A summon lost or made
  // twice would change the sum.
  EXPECT_EQ(pets()->GetNumber(), 4 + 2 * 9);
}
}  // namespace
