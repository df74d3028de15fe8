// The team screen's storehouse, pet detail, talent wash and level-up panels driven through their
// widgets and touches on real keeps: dragging a pet into the team, the four orders, releasing pets,
// buying places, browsing pets, re-rolling talents and raising levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Base/CoreConstants.h"
#include "Base/MySingleton.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/TalentData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/PlayerPet.h"
#include "UI/PetScreenFixture.h"
#include "UI/UIWaitTeam.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "support/SaveKills.h"
#include "support/SavedText.h"

namespace {
MyPetKeep* pets() { return MySingleton<MyPetKeep>::GetInstance(); }
MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
MyPropKeep* bag() { return MySingleton<MyPropKeep>::GetInstance(); }

/// Team 0 pets 1 to 4, team 1 pets 5 to 8, teams 2 to 4 pets 1 to 4 again. Pets 9 to 12 stand in
/// no team: a rank-4 Phoenix Chick, two rank-3 pets and the rank-6 Celestial Kirin with three
/// talents (Prism Storm level 3, Team HP 15, Team attack 9).
const char* const kPetSave =
    R"({"NUID":13,"Max":20,"Num":12,"Data":[)"
    R"({"B":[1,1,27,1,17,1,[1277]]},{"B":[2,2,27,1,17,1,[1317]]},{"B":[3,3,27,1,17,1,[1357]]},)"
    R"({"B":[4,4,27,1,17,1,[1397]]},{"B":[5,5,18,1,12,1,[1241]]},{"B":[6,6,18,1,12,1,[1281]]},)"
    R"({"B":[7,7,18,1,12,1,[1321]]},{"B":[8,8,18,1,12,1,[1361]]},{"B":[9,13,55,1,36,1,[1279]]},)"
    R"({"B":[10,9,40,1,26,1,[1278]]},{"B":[11,10,41,1,27,1,[1318]]},{"B":[12,17,95,1,62,1,[1039,1003,1006]]}],)"
    R"("Use":0,"Team":[1,2,3,4,5,6,7,8,1,2,3,4,1,2,3,4,1,2,3,4]})";

// Runs on the twelve pets of kPetSave with team 0 in use. OpenStorehouse sets `team`, which the
// other helpers read without a check, so it has to come first in a test.
class UIWaitTeamPetsTest : public PetScreenTest {
 protected:
  /// Enters the lobby with the pets above (and `prepare` after them), opens the team screen and
  /// its storehouse.
  void OpenStorehouse(const std::function<void()>& prepare = {}) {
    EnterLobby([&] {
      // The order matters: the read replaces the pets summoned before, Bind follows it, and the
      // new marks are cleared last.
      pets()->ReadFinish(kPetSave, false);
      pets()->Bind();
      // The keep's new-pet marks outlive a read; those of pets summoned before are not this save's.
      pets()->ClearMapNew();
      ASSERT_EQ(pets()->GetNumber(), 12);
      ASSERT_TRUE(pets()->UseTeam(0));
      // Runs after the marks are cleared, so pets added by `prepare` still count as new, and
      // balances set there are the ones the test starts with.
      if (prepare) prepare();
    });
    team = Open<UIWaitTeam>("Wait_Team", UIWaitTeam::kUIIndex);
    ASSERT_NE(team, nullptr);
    TapAndStep(Find(team, "WaitTeamData_Button"));
    ASSERT_NE(team->PSGetPanel(), nullptr);
    ASSERT_TRUE(team->PSGetPanel()->isVisible());
  }
  /// The storehouse index of the pet with `uid` in the current order.
  uint16_t IndexOf(uint32_t uid) const {
    // Searches the list in the order it has now, so the index holds only until the next sort,
    // release or summon. An unknown id fails the expectation and returns the number of pets, one
    // past the last.
    const std::vector<PlayerPet*>& sorted = team->PSGetSortedPets();
    const auto at = std::find_if(sorted.begin(), sorted.end(), [uid](const PlayerPet* p) { return p->GetUID() == uid; });
    EXPECT_NE(at, sorted.end()) << uid;
    return static_cast<uint16_t>(at - sorted.begin());
  }
  // Finds the block afresh on every call, because the same pet moves to another index when the
  // order or the number of pets changes.
  engine::ImageView* Icon(uint32_t uid) const { return team->PSGetPetBlock(IndexOf(uid)); }
  void Press(const std::string& name) { TapAndStep(Find(team, name)); }
  static std::string TextOf(engine::Node* root, const std::string& name) {
    const auto* text = engine::Widget::seek<engine::Text>(root, name);
    return text != nullptr ? text->getString() : "<none>";
  }
  static std::string Frame(engine::Node* root, const std::string& name) {
    const auto* view = engine::Widget::seek<engine::ImageView>(root, name);
    return view != nullptr ? view->getRenderFile() : "<none>";
  }
  std::vector<uint32_t> SortedUids() const {
    std::vector<uint32_t> uids;
    for (const PlayerPet* pet : team->PSGetSortedPets()) uids.push_back(pet->GetUID());
    return uids;
  }
  std::string PageText() const {
    // Reads as shown over total, for example "1/2".
    return TextOf(team->PSGetPanel(), "WaitTeamDepot_NewPanel") + "/" + TextOf(team->PSGetPanel(), "WaitTeamDepot_MaxPanel");
  }
  void ShowPage(int page) {
    // The index is set before the page event handler is called, so the handler already finds the
    // new page as the current one.
    team->PSGetPageView()->setCurrentPageIndex(page);
    team->UIPageEventPets(team->PSGetPageView(), engine::PageView::EventType::Turning);
    step();
  }
  /// The storehouse pages that have their slots, by index.
  std::vector<size_t> BuiltPages() const {
    const std::vector<engine::Widget*> all = team->PSGetPageView()->getPages();
    std::vector<size_t> pages;
    // A page without children is only a placeholder; one with children has had its slots built.
    for (size_t i = 0; i < all.size(); ++i)
      if (!all[i]->getChildren().empty()) pages.push_back(i);
    return pages;
  }
  /// Taps the pet's icon (a touch released at once) and so opens its detail panel.
  void OpenDetail(uint32_t uid) {
    TapAndStep(Icon(uid));
    // The panel can still be null before the first pet is shown, so it is checked before its
    // visibility is read.
    ASSERT_NE(team->PDGetPanel(), nullptr);
    ASSERT_TRUE(team->PDGetPanel()->isVisible());
    ASSERT_EQ(team->PDGetCurrentPet()->GetUID(), uid);
  }
  std::string LastSound() const {
    const auto& started = engine::AudioEngine::getInstance()->getStarted();
    return started.empty() ? "" : started.back().file;
  }

  UIWaitTeam* team = nullptr;
};

TEST_F(UIWaitTeamPetsTest, APetHeldAndDroppedOnATeamSlotJoinsTheTeamShownAndIsSaved) {
  OpenStorehouse();
  const PlayerPet* kirin = pets()->GetPet(12);
  // The icon is held for 20 steps, long enough to start a drag. The lambda looks at the screen
  // while the drag is still under way, since the figure and the locked pages are undone by the
  // drop.
  HoldAndDrag(Icon(12), team->PSGetDropTarget(2), 20, [this] {
    EXPECT_TRUE(team->PSIsDragging());
    engine::ImageView* figure = team->PSGetDragImage();
    EXPECT_TRUE(figure->isVisible());
    EXPECT_FLOAT_EQ(figure->getScaleX(), 0.75f);
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(figure->getChildren().size(), 1u);
    EXPECT_EQ(figure->getChildren().front()->getName(), "Demon_17") << "the Kirin's figure follows the finger";
    EXPECT_FALSE(team->PSGetPageView()->isTouchEnabled()) << "the pages do not scroll under a drag";
  });
  EXPECT_TRUE(team->PSGetPageView()->isTouchEnabled());
  EXPECT_EQ(pets()->GetTeamMember(0, 2)->GetUID(), 12u);
  EXPECT_TRUE(kirin->IsInTeam());
  EXPECT_FALSE(team->PSIsDragging());
  EXPECT_FALSE(team->PSGetDragImage()->isVisible());
  // Widget names count from 1 and the keep from 0: P1 is team 0 and Star3 is slot 2. The 6 in the
  // file name is the Kirin's rank.
  EXPECT_EQ(Frame(team, "WaitTeamDemon_P1Star3"), "Resources/UI/Share/friend-08-6.png");
  EXPECT_NE(team->TMGetTeamRoleTimeline(0, 2), nullptr);
  EXPECT_EQ(Icon(12)->getColor(), engine::Color3B(71, 71, 71)) << "now of the active team";
  // Pet 3 still stands in teams 2 to 4, yet its icon is white again: in this mode only the active
  // team dims an icon.
  EXPECT_EQ(Icon(3)->getColor(), engine::Color3B(255, 255, 255)) << "the pet it replaced";
  EXPECT_EQ(LastSound(), "Sound/SE_PetDrag.ogg");
  // The keep writes a second after the change.
  const auto saved = [this] { return ReadSavedText(writable_.path() + kSavePet).value_or(""); };
  // The teams are saved as one flat list with four entries for each, so the first four numbers are
  // team 0, now with 12 in its third place.
  EXPECT_TRUE(StepUntil([&] { return saved().find(R"("Team":[1,2,12,4,)") != std::string::npos; }, 120)) << saved();

  // A pet dropped on slot 0 leads the team; one released over no target, or held too briefly, or
  // moved away before the hold, changes nothing.
  HoldAndDrag(Icon(9), team->PSGetDropTarget(0), 20);
  EXPECT_EQ(pets()->GetTeamMember(0, 0)->GetUID(), 9u);
  // The role goes with the slot: whichever pet stands in slot 0 is the leader.
  EXPECT_EQ(pets()->GetPet(9)->GetRoleType(), PET_ROLE_LEADER);
  // The title is not a drop target, so a full hold ends without a change. The drag after it has a
  // real target but is held for only 3 steps, too short to begin.
  HoldAndDrag(Icon(10), Find(team, "WaitTeamDepot_Title"), 20);
  HoldAndDrag(Icon(10), team->PSGetDropTarget(1), 3);
  for (uint8_t slot = 0; slot < UIWaitTeam::kSlots; ++slot)
    EXPECT_NE(pets()->GetTeamMember(0, slot)->GetUID(), 10u) << int(slot);
  EXPECT_FALSE(team->PSIsDragging());
}

TEST_F(UIWaitTeamPetsTest, APetOfTheTeamShownIsNeverDraggedAndATapOpensItsDetail) {
  OpenStorehouse();
  HoldAndDrag(Icon(1), team->PSGetDropTarget(3), 20);
  // Slot 3 still has pet 4: pet 1 is already in the team shown, so holding it starts no drag.
  EXPECT_EQ(pets()->GetTeamMember(0, 3)->GetUID(), 4u);
  EXPECT_FALSE(team->PSGetDragImage()->isVisible());
  // The panel may not have been made yet or may be hidden; both mean that no detail was opened.
  EXPECT_EQ(team->PDGetPanel() != nullptr && team->PDGetPanel()->isVisible(), false)
      << "released away from its icon: no tap";
  OpenDetail(1);
  EXPECT_EQ(TextOf(team->PDGetList()->getItem(0), "WaitTeamDemonData_NameText"), "Flare Pup");
}

TEST_F(UIWaitTeamPetsTest, TheSortButtonStepsThroughTheFourOrdersAndNewPetsComeFirst) {
  // Filled in by the lambda below, which holds them by reference. They can be used once
  // OpenStorehouse returns, as it runs the lambda before that.
  PlayerPet* first = nullptr;
  PlayerPet* second = nullptr;
  OpenStorehouse([&] {
    MyPetBaseDataMgr* kinds = MySingleton<MyPetBaseDataMgr>::GetInstance();
    ASSERT_TRUE(pets()->Add(kinds->GetData(5), first));
    ASSERT_TRUE(pets()->Add(kinds->GetData(6), second));
  });
  ASSERT_EQ(team->PSGetSortOrder(), UIWaitTeam::PetsSort_Rank);
  // Checks one order completely: the button's pictures and label, the new pets in front, the order
  // of the rest and what stands under an icon. It presses nothing, so the screen must already be
  // in that order.
  auto check = [&](UIWaitTeam::PetsSortType order, const std::string& label) {
    SCOPED_TRACE(label);
    EXPECT_EQ(team->PSGetSortOrder(), order);
    engine::Button* sort = engine::Widget::seek<engine::Button>(team, "WaitTeamDepot_Button4");
    // The number of the order is part of the file name, so renumbering the enum would also change
    // which picture is loaded.
    EXPECT_EQ(sort->getNormalImage(), "Resources/UI/WaitTeam/c-add-18-" + std::to_string(order) + ".png");
    EXPECT_EQ(sort->getPressedImage(), "Resources/UI/WaitTeam/c-add-18-" + std::to_string(order) + "a.png");
    EXPECT_EQ(TextOf(sort, "WaitTeamDepot_Text4"), label);
    const std::vector<uint32_t> uids = SortedUids();
    ASSERT_EQ(uids.size(), 14u);
    EXPECT_EQ(uids[0], second->GetUID()) << "new pets first, newest first";
    EXPECT_EQ(uids[1], first->GetUID());
    const std::vector<PlayerPet*>& sorted = team->PSGetSortedPets();
    // The two new pets hold places 0 and 1 outside the order. Starting at 3 makes the first pair
    // compared places 2 and 3.
    for (size_t i = 3; i < sorted.size(); ++i) {
      const PlayerPet* a = sorted[i - 1];
      const PlayerPet* b = sorted[i];
      switch (order) {
        case UIWaitTeam::PetsSort_Get:
          // Arrival runs from the oldest id up, unlike the other three orders, which put the
          // highest value first.
          EXPECT_LT(a->GetUID(), b->GetUID()) << i;
          break;
        case UIWaitTeam::PetsSort_Rank:
          // Equal ranks fall back to the newer id, so of the two rank-3 pets, 11 stands before 10.
          EXPECT_TRUE(a->GetRank() > b->GetRank() || (a->GetRank() == b->GetRank() && a->GetUID() > b->GetUID())) << i;
          break;
        case UIWaitTeam::PetsSort_Attack:
          // Equal values may stand in either order, so only a rise from one pet to the next is
          // wrong.
          EXPECT_GE(a->GetAttack(), b->GetAttack()) << i;
          break;
        case UIWaitTeam::PetsSort_Hp:
          EXPECT_GE(a->GetHp(), b->GetHp()) << i;
          break;
      }
    }
    // What each icon shows under the pet: its rank stars, or its attack or HP.
    engine::ImageView* icon = team->PSGetPetBlock(2);
    EXPECT_EQ(icon->getRenderFile(), sorted[2]->GetBase()->icon);
    const engine::Text* number = nullptr;
    const engine::ImageView* stars = nullptr;
    // The pet looked at, in place 2, is not new. A new pet's badge is an ImageView as well and
    // could be mistaken for the stars.
    for (engine::Node* child : icon->getChildren()) {
      if (auto* text = dynamic_cast<engine::Text*>(child)) number = text;
      if (auto* view = dynamic_cast<engine::ImageView*>(child)) stars = view;
    }
    // Attack and HP put a number under the pet and the other two orders put stars, never both, so
    // the other pointer must have stayed null.
    if (order == UIWaitTeam::PetsSort_Attack || order == UIWaitTeam::PetsSort_Hp) {
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(number->getString(), std::to_string(order == UIWaitTeam::PetsSort_Attack ? sorted[2]->GetAttack()
                                                                                          : sorted[2]->GetHp()));
      EXPECT_EQ(stars, nullptr);
    } else {
      ASSERT_NE(stars, nullptr);
      EXPECT_EQ(stars->getRenderFile(), "Resources/UI/Share/friend-08-" + std::to_string(sorted[2]->GetRank()) + ".png");
      EXPECT_EQ(number, nullptr);
    }
  };
  check(UIWaitTeam::PetsSort_Rank, "By rank");
  // The badge is told from the stars by its file. Counting instead of stopping at the first match
  // would also catch a badge added twice.
  int badges = 0;
  for (engine::Node* child : team->PSGetPetBlock(0)->getChildren())
    badges += dynamic_cast<engine::ImageView*>(child) != nullptr &&
              static_cast<engine::ImageView*>(child)->getRenderFile() == "Resources/UI/WaitTeam/c-14.png";
  EXPECT_EQ(badges, 1) << "a new pet wears the badge";
  // Fourteen pets fill places 0 to 13, so 14 is the first empty place.
  EXPECT_EQ(team->PSGetPetBlock(14)->getRenderFile(), "Resources/UI/WaitTeam/c-13.png") << "an empty place";
  for (const auto& [order, label] : std::vector<std::pair<UIWaitTeam::PetsSortType, std::string>>{
           {UIWaitTeam::PetsSort_Attack, "By attack"},
           {UIWaitTeam::PetsSort_Hp, "By HP"},
           {UIWaitTeam::PetsSort_Get, "By arrival"},
           {UIWaitTeam::PetsSort_Rank, "By rank"}}) {
    // Four presses make a full round from rank through attack, HP and arrival back to rank.
    Press("WaitTeamDepot_Button4");
    check(order, label);
  }

  // Hiding the screen after the storehouse was seen clears the new marks.
  TapAndStep(Find(team, "WaitTeam_BMClose"));
  EXPECT_FALSE(pets()->IsNewPet(first->GetUID()));
}

TEST_F(UIWaitTeamPetsTest, TheDeleteModeReleasesTheChosenPetsForTheirMaterialsOnce) {
  OpenStorehouse();
  // Makes pet 9 the one last shown in the detail panel, so that its release further down has a
  // current pet to clear.
  OpenDetail(9);
  Press("WaitTeamDemonData_Close");
  EXPECT_EQ(PageText(), "1/2") << "one pet page and the buy page";
  Press("WaitTeamDepot_Button1");
  EXPECT_EQ(team->PSGetMode(), UIWaitTeam::PetsUI_Delete);
  EXPECT_EQ(PageText(), "1/1") << "no buy page while deleting";
  EXPECT_TRUE(Shown(team, "WaitTeamDepot_Button3"));
  EXPECT_FALSE(Shown(team, "WaitTeamDepot_Button4"));
  EXPECT_FALSE(team->TMGetTeamPageView()->isEnabled());
  // Pet 1 is in the active team and pet 5 only in team 1. While editing only the active team is
  // dimmed, but here the members of both teams are locked.
  for (uint32_t member : {1u, 5u}) {
    EXPECT_FALSE(Icon(member)->isEnabled()) << "a pet of any team cannot be chosen: " << member;
    EXPECT_EQ(Icon(member)->getColor(), engine::Color3B(71, 71, 71));
  }
  TapAndStep(Icon(9));
  TapAndStep(Icon(10));
  TapAndStep(Icon(11));
  // The second tap on pet 11 takes the choice back, which leaves 9 and 10 to be released.
  TapAndStep(Icon(11));
  EXPECT_EQ(Icon(9)->getColor(), engine::Color3B(209, 155, 209));
  EXPECT_EQ(Icon(11)->getColor(), engine::Color3B(255, 255, 255)) << "chosen twice: not chosen";

  // Holds the stock of each material before the release. The loop relies on the material values
  // being consecutive, and the map keeps them in ascending order for the comparison with the
  // panel.
  std::map<int, int> before;
  for (int item = PROP_ATTACK_MATERIAL_S; item <= PROP_HP_MATERIAL_L; ++item)
    before[item] = bag()->GetNumber(static_cast<PropType>(item));
  Press("WaitTeamDepot_Button3");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Release pets"; }));
  ASSERT_TRUE(PressNotice("Message_YN_Y"));
  // 12 - 2 = 10, and pet 11, chosen and then dropped again, is still there.
  EXPECT_EQ(pets()->GetNumber(), 10);
  EXPECT_EQ(pets()->GetPet(9), nullptr);
  EXPECT_EQ(pets()->GetPet(10), nullptr);
  EXPECT_NE(pets()->GetPet(11), nullptr);
  EXPECT_EQ(team->PSGetMode(), UIWaitTeam::PetsUI_Edit);
  EXPECT_EQ(PageText(), "1/2");
  ASSERT_TRUE(Shown(team, "WaitTeamMS"));
  std::vector<std::string> gained;
  for (const auto& [item, held] : before) {
    const int delta = bag()->GetNumber(static_cast<PropType>(item)) - held;
    // Written as the panel writes it, "X " and the amount, with unchanged materials left out
    // because they have no row.
    if (delta != 0) gained.push_back("X " + std::to_string(delta));
  }
  std::vector<std::string> shown;
  for (engine::Widget* row : team->DIGetList()->getItems()) shown.push_back(TextOf(row, "WaitTeamMSP1_NB"));
  EXPECT_FALSE(gained.empty());
  // The order of the rows counts as well as the amounts. Materials given twice would show as
  // double the panel's numbers: "X 6" against "X 3".
  EXPECT_EQ(shown, gained) << "the bag took the materials once, as the reward panel lists them";
  EXPECT_EQ(SortedUids().size(), 10u);
  // The released pet no longer exists, so the screen must not keep pointing to it.
  EXPECT_EQ(team->PDGetCurrentPet(), nullptr) << "the pet last shown was released";
  // With no current pet, the talent and level-up panels are opened and closed once to show that
  // they cope without one.
  team->CLShow(true);
  team->PLShow(true);
  team->CLShow(false);
  team->PLShow(false);

  // Confirming with nothing chosen goes back to the edit mode without a notice.
  Press("WaitTeamMS_Y");
  Press("WaitTeamDepot_Button1");
  Press("WaitTeamDepot_Button3");
  EXPECT_EQ(team->PSGetMode(), UIWaitTeam::PetsUI_Edit);
  step(30);
  EXPECT_EQ(NoticeTitle(), "");
}

TEST_F(UIWaitTeamPetsTest, TheReleaseModeStopsTheTeamFiguresTouchesAndEndsWhenTheScreenCloses) {
  OpenStorehouse();
  Press("WaitTeamDepot_Button1");
  ASSERT_EQ(team->PSGetMode(), UIWaitTeam::PetsUI_Delete);
  // Pet 9 is chosen and not confirmed, so the closing below happens with a choice still open.
  TapAndStep(Icon(9));
  // The team pages are disabled: their figures open no detail (with its level-up and talents).
  TapAndStep(Find(team, "WaitTeamDemon_P1Demon2"));
  EXPECT_FALSE(team->PDGetPanel() != nullptr && team->PDGetPanel()->isVisible());

  // Closed and opened again: the pages turn, and no pet is held for release.
  Press("WaitTeam_BMClose");
  ASSERT_FALSE(team->isVisible());
  // Opening gives back the same screen object, so its mode and choices would last unless closing
  // or opening resets them.
  ASSERT_EQ(Open<UIWaitTeam>("Wait_Team", UIWaitTeam::kUIIndex), team);
  EXPECT_EQ(team->PSGetMode(), UIWaitTeam::PetsUI_Edit);
  EXPECT_TRUE(team->TMGetTeamPageView()->isEnabled());
  TapAndStep(Find(team, "WaitTeamDemon_P1Demon2"));
  ASSERT_NE(team->PDGetPanel(), nullptr);
  EXPECT_TRUE(team->PDGetPanel()->isVisible()) << "the figures answer again";
  Press("WaitTeamDemonData_Close");
  Press("WaitTeamData_Button");
  // Entering the release mode and confirming at once tests for a leftover choice: if pet 9 were
  // still held, the release notice would come up.
  Press("WaitTeamDepot_Button1");
  Press("WaitTeamDepot_Button3");
  step(30);
  EXPECT_EQ(NoticeTitle(), "") << "nothing was still chosen";
  EXPECT_EQ(team->PSGetMode(), UIWaitTeam::PetsUI_Edit);
  EXPECT_EQ(pets()->GetNumber(), 12);
}

TEST_F(UIWaitTeamPetsTest, PlacesAreBoughtOnlyWhenTheDiamondsWerePaid) {
  // The keep only adds, so the difference to 100 is added, whatever the player already has.
  OpenStorehouse([] { ASSERT_TRUE(player()->AddDiamond(100 - player()->GetDiamond())); });
  ShowPage(1);
  EXPECT_EQ(PageText(), "2/2");
  engine::Button* buy = engine::Widget::seek<engine::Button>(team->PSGetPageView()->getPage(1), "WaitTeamDepot_BuyButton");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->getTitleText(), "30");
  TapAndStep(buy);
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Expand for 30 diamonds?"; }));
  ASSERT_TRUE(PressNotice("Message_YN_Y"));
  EXPECT_EQ(pets()->GetMax(), 40);
  EXPECT_EQ(player()->GetDiamond(), 70);
  // 40 places fill two pages of 20, and the buy page makes three.
  EXPECT_EQ(team->PSGetPageView()->getPageCount(), 3u);
  EXPECT_EQ(PageText(), "2/3") << "the rebuilt pages stay where the player was: on the new places";
  // The purchase rebuilt the pages, so the old button pointer is not used again and the button is
  // looked up on the new last page.
  buy = engine::Widget::seek<engine::Button>(team->PSGetPageView()->getPage(2), "WaitTeamDepot_BuyButton");
  EXPECT_EQ(buy->getTitleText(), "90");

  ShowPage(2);
  TapAndStep(buy);
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Expand for 90 diamonds?"; }));
  ASSERT_TRUE(PressNotice("Message_YN_Y"));
  // The notice is offered even with 70 diamonds against a price of 90; the balance is checked when
  // it is confirmed.
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Not enough diamonds"; }));
  EXPECT_EQ(pets()->GetMax(), 40) << "nothing bought";
  EXPECT_EQ(player()->GetDiamond(), 70) << "nothing taken";
  // The price rises with purchases that went through, so the refused one leaves it at 90.
  EXPECT_EQ(team->PSCalcStorehouseCost(), 90);
}

TEST_F(UIWaitTeamPetsTest, TheDetailArrowsWalkTheStorehouseOrTheTeamAndStopAtTheEnds) {
  OpenStorehouse();
  OpenDetail(12);
  ASSERT_EQ(IndexOf(12), 0) << "the highest rank first";
  engine::ListView* list = team->PDGetList();
  // Item 0 is the name and the talents follow, so talent index 0 is at item 1.
  ASSERT_EQ(list->getItemCount(), 4u) << "name, Prism Storm, Team HP, Team attack";
  EXPECT_EQ(TextOf(list->getItem(0), "WaitTeamDemonData_NameText"), "Celestial Kirin");
  EXPECT_EQ(TextOf(list->getItem(1), "WaitTeamDemonData_SkillLvName"), "Lv3 Prism Storm");
  // Prism Storm takes four kinds of orb, and each has its own mark, E1 to E4.
  for (int j = 1; j <= 4; ++j)
    EXPECT_TRUE(Shown(list->getItem(1), "WaitTeamDemonData_E" + std::to_string(j) + "BM")) << j;
  EXPECT_EQ(TextOf(list->getItem(2), "WaitTeamDemonData_TalentPS"), "Team HP +15%");
  EXPECT_EQ(TextOf(list->getItem(3), "WaitTeamDemonData_TalentPS"), "Team attack +9%");
  EXPECT_EQ(TextOf(team, "WaitTeamDemonData_AtkNB"), std::to_string(pets()->GetPet(12)->GetAttack()));
  EXPECT_EQ(Frame(team, "WaitTeamDemonData_Star"), "Resources/UI/Share/friend-08-6.png");

  Press("WaitTeamDemonData_L");
  EXPECT_EQ(team->PDGetCurrentPet()->GetUID(), 12u) << "no step before the first pet";
  Press("WaitTeamDemonData_R");
  EXPECT_EQ(team->PDGetCurrentPet(), team->PSGetSortedPets()[1]);
  // From index 1, ten steps reach the last of the twelve pets at index 11. The other five press
  // against the end.
  for (int i = 0; i < 15; ++i) Press("WaitTeamDemonData_R");
  EXPECT_EQ(team->PDGetCurrentPet(), team->PSGetSortedPets().back()) << "no wrap-around";
  Press("WaitTeamDemonData_Close");
  EXPECT_FALSE(team->PDGetPanel()->isVisible());

  // Opened from a team slot, the arrows walk the slots of the team shown.
  TapAndStep(Find(team, "WaitTeamData_Button"));
  team->TMCloseAllChildrenUI();
  // Demon4 is slot 3, the last of the team, so the right arrow has nowhere to go.
  TapAndStep(Find(team, "WaitTeamDemon_P1Demon4"));
  EXPECT_EQ(team->PDGetCurrentPet()->GetUID(), 4u);
  Press("WaitTeamDemonData_R");
  EXPECT_EQ(team->PDGetCurrentPet()->GetUID(), 4u);
  // The repeated 1 is the press on the first slot, where the left arrow must stay.
  for (uint32_t uid : {3u, 2u, 1u, 1u}) {
    Press("WaitTeamDemonData_L");
    EXPECT_EQ(team->PDGetCurrentPet()->GetUID(), uid);
  }
}

TEST_F(UIWaitTeamPetsTest, TheFirstReRollGoesThroughTheNoticeAndLaterOnesPayEachCurrencyAtOnce) {
  OpenStorehouse([] {
    // Sets exact balances by adding the difference: 10000 coins, 50 diamonds and one scroll.
    ASSERT_TRUE(player()->AddMoney(10000 - player()->GetMoney()));
    ASSERT_TRUE(player()->AddDiamond(50 - player()->GetDiamond()));
    ASSERT_TRUE(bag()->AddNumber(PROP_WASH_TALENT, 1 - bag()->GetNumber(PROP_WASH_TALENT)));
  });
  OpenDetail(12);
  PlayerPet* kirin = pets()->GetPet(12);
  Press("WaitTeamDemonData_Button3");
  ASSERT_NE(team->CLGetPanel(), nullptr);
  ASSERT_TRUE(team->CLGetPanel()->isVisible());
  engine::Node* panel = team->CLGetPanel();
  EXPECT_EQ(TextOf(panel, "WaitTeamDemonTalent_ButtonNB1"), "2500") << "rank 6";
  EXPECT_EQ(TextOf(panel, "WaitTeamDemonTalent_ButtonNB2"), "6");
  EXPECT_EQ(TextOf(panel, "WaitTeamDemonTalent_Talent1Lv"), "Lv3");
  EXPECT_EQ(TextOf(panel, "WaitTeamDemonTalent_PS"), "Unlocks Prism Storm Lv3 (fire, water, wind, dark orbs)");
  // The Kirin has three talents, so the slots from 4 on are empty. They must show the blank
  // picture and no level, and take no touch, whether hidden or disabled.
  for (int i = 4; i <= UIWaitTeam::kTalentSlots; ++i) {
    const std::string slot = "WaitTeamDemonTalent_Talent" + std::to_string(i);
    EXPECT_EQ(Frame(panel, slot), "Resources/UI/WaitTeam/c-07a.png") << i;
    EXPECT_FALSE(Find(panel, slot)->isVisible() && static_cast<engine::Widget*>(Find(panel, slot))->isEnabled()) << i;
    EXPECT_FALSE(Shown(panel, slot + "Lv")) << i;
  }
  TapAndStep(Find(panel, "WaitTeamDemonTalent_Talent2"));
  // The widgets count from 1 and the talents from 0, so Talent2 is index 1.
  EXPECT_EQ(team->CLGetSelectedTalent(), 1);
  EXPECT_EQ(TextOf(panel, "WaitTeamDemonTalent_PS"), "Team HP +15%");
  EXPECT_EQ(Find(panel, "WaitTeamDemonTalent_Box")->getPosition(), Find(panel, "WaitTeamDemonTalent_Talent2")->getPosition());

  // The first re-roll asks; its first button re-rolls nothing.
  Press("WaitTeamDemonTalent_Button1");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Re-roll a talent"; }));
  ASSERT_TRUE(PressNotice("Message_YN_N"));
  // The wash id is 0 until a pet's first re-roll; afterwards it is the id of the talent that the
  // re-roll gave.
  EXPECT_EQ(kirin->GetWashID(), 0);
  EXPECT_EQ(player()->GetMoney(), 10000);
  Press("WaitTeamDemonTalent_Button1");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Re-roll a talent"; }));
  ASSERT_TRUE(PressNotice("Message_YN_Y"));
  // 10000 - 2500 = 7500.
  EXPECT_EQ(player()->GetMoney(), 7500);
  ASSERT_NE(kirin->GetWashID(), 0);
  EXPECT_EQ(kirin->GetTalentID(1), kirin->GetWashID()) << "the slot chosen was re-rolled";
  // 1003 is the talent the saved pet had in this slot, so the draw must have given another one.
  EXPECT_NE(kirin->GetTalentID(1), 1003);
  EXPECT_EQ(LastSound(), "Sound/SE_LevelUp.ogg");
  // A fifth of 2500 is 500, which makes 3000.
  EXPECT_EQ(TextOf(panel, "WaitTeamDemonTalent_ButtonNB1"), "3000") << "money re-rolls raise the price by a fifth";
  EXPECT_EQ(team->CLGetSelectedTalent(), 1);
  // One slot has been re-rolled, so the other two with talents are locked and greyed. Further
  // re-rolls can only go to the same slot.
  for (int i : {1, 3}) {
    auto* slot = static_cast<engine::Widget*>(Find(panel, "WaitTeamDemonTalent_Talent" + std::to_string(i)));
    EXPECT_FALSE(slot->isEnabled()) << i;
    EXPECT_EQ(slot->getColor(), engine::Color3B(166, 166, 166)) << i;
  }
  // The talent at index 1 is item 2 in the detail list, after the name. npos means that the text
  // no longer begins with "Team HP".
  EXPECT_EQ(TextOf(team->PDGetList()->getItem(2), "WaitTeamDemonData_TalentPS").rfind("Team HP", 0), std::string::npos)
      << "the detail panel follows at once";

  // From now on each pay button re-rolls the same slot at once.
  const uint16_t washed = kirin->GetWashID();
  Press("WaitTeamDemonTalent_Button2");
  step(30);
  EXPECT_EQ(NoticeTitle(), "");
  // 50 - 6 = 44 diamonds, taken without a notice this time.
  EXPECT_EQ(player()->GetDiamond(), 44);
  EXPECT_NE(kirin->GetWashID(), washed);
  EXPECT_EQ(kirin->GetTalentID(1), kirin->GetWashID());
  EXPECT_EQ(TextOf(panel, "WaitTeamDemonTalent_ButtonNB1"), "3000") << "a diamond re-roll leaves the price";
  Press("WaitTeamDemonTalent_Button3");
  EXPECT_EQ(bag()->GetNumber(PROP_WASH_TALENT), 0);
  EXPECT_EQ(kirin->GetTalentID(1), kirin->GetWashID());

  // Short of the means: a notice for each, and nothing taken.
  const uint16_t last = kirin->GetWashID();
  Press("WaitTeamDemonTalent_Button3");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "No re-roll scroll"; }));
  ASSERT_TRUE(PressNotice("Message_Y_Y"));
  // Brings the 7500 coins down to 100, well below the 3000 now asked.
  ASSERT_TRUE(player()->AddMoney(100 - player()->GetMoney()));
  Press("WaitTeamDemonTalent_Button1");
  ASSERT_TRUE(StepUntil([] { return NoticeTitle() == "Not enough coins"; }));
  ASSERT_TRUE(PressNotice("Message_YN_N"));
  EXPECT_EQ(player()->GetMoney(), 100);
  EXPECT_EQ(kirin->GetWashID(), last);
}

TEST_F(UIWaitTeamPetsTest, APetWithMoreTalentsThanSlotsShowsTheFirstTen) {
  OpenStorehouse([] {
    // Replaces the usual twelve pets with five, the last of which has eleven talents. The keep is
    // read a second time, so binding and clearing the marks are repeated as well.
    pets()->ReadFinish(
        R"({"NUID":6,"Max":20,"Num":5,"Data":[)"
        R"({"B":[1,1,27,1,17,1,[1277]]},{"B":[2,2,27,1,17,1,[1317]]},{"B":[3,3,27,1,17,1,[1357]]},)"
        R"({"B":[4,4,27,1,17,1,[1397]]},)"
        R"({"B":[5,17,95,1,62,1,[1,1001,1004,1007,1010,1013,1016,1019,1022,1025,1241]]}],)"
        R"("Use":0,"Team":[1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4]})",
        false);
    pets()->Bind();
    pets()->ClearMapNew();
  });
  ASSERT_NE(pets()->GetPet(5), nullptr);
  ASSERT_EQ(pets()->GetPet(5)->GetTalentNumber(), 11);
  OpenDetail(5);
  // The detail list is not bound to the number of slots: one name and eleven talents make 12
  // items. Only the talent panel stops at its last slot.
  EXPECT_EQ(team->PDGetList()->getItemCount(), 12u) << "the name and eleven talent groups";
  Press("WaitTeamDemonData_Button3");
  engine::Node* panel = team->CLGetPanel();
  for (int i = 1; i <= UIWaitTeam::kTalentSlots; ++i) {
    const std::string slot = "WaitTeamDemonTalent_Talent" + std::to_string(i);
    // Slot i shows talent i - 1, so the eleventh talent has no slot.
    EXPECT_EQ(Frame(panel, slot), pets()->GetPet(5)->GetTalent(static_cast<uint8_t>(i - 1))->Talent_Path) << i;
    EXPECT_TRUE(static_cast<engine::Widget*>(Find(panel, slot))->isEnabled()) << i;
  }
}

TEST_F(UIWaitTeamPetsTest, ALevelTakesItsMaterialsAndMoneyAndIsRefusedWhenOneIsShort) {
  OpenStorehouse([] {
    // Empties the stock of these materials first, so the single small crystal given for each half
    // is all there is.
    for (int item = PROP_ATTACK_MATERIAL_S; item <= PROP_HP_MATERIAL_L; ++item)
      ASSERT_TRUE(bag()->AddNumber(static_cast<PropType>(item), -bag()->GetNumber(static_cast<PropType>(item))));
    ASSERT_TRUE(bag()->AddNumber(PROP_ATTACK_MATERIAL_S, 1));
    ASSERT_TRUE(bag()->AddNumber(PROP_HP_MATERIAL_S, 1));
    // 200 coins pay for one raise at 133 but not for a second, which sets up the shortage tested
    // below.
    ASSERT_TRUE(player()->AddMoney(200 - player()->GetMoney()));
  });
  OpenDetail(12);
  PlayerPet* kirin = pets()->GetPet(12);
  Press("WaitTeamDemonData_Button1");
  engine::Node* panel = team->PLGetPanel();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(TextOf(panel, "WaitTeamLvUP_AtkLvNB"), "1");
  EXPECT_EQ(TextOf(panel, "WaitTeamLvUP_AtkNB"), std::to_string(kirin->GetAttack()));
  // Written as need over held: "1/1" is one needed and one held, and "0/0" a material this level
  // does not ask for.
  EXPECT_EQ(TextOf(panel, "WaitTeamLvUP_AtkIconNB1"), "1/1");
  EXPECT_EQ(TextOf(panel, "WaitTeamLvUP_AtkIconNB2"), "0/0");
  EXPECT_EQ(TextOf(panel, "WaitTeamLvUP_AtkUPNB"), "133");
  const auto colour = [panel](const std::string& name) {
    return engine::Widget::seek<engine::Text>(panel, name)->getTextColor();
  };
  EXPECT_EQ(colour("WaitTeamLvUP_AtkIconNB1"), engine::Color4B(255, 255, 255, 255)) << "exactly the need";
  // Looks the button up by name on every call, so its state is the current one after a raise.
  const auto raise = [panel](const std::string& name) { return engine::Widget::seek<engine::Button>(panel, name); };
  EXPECT_TRUE(raise("WaitTeamLvUP_AtkUP")->isEnabled());
  EXPECT_EQ(raise("WaitTeamLvUP_AtkUP")->getTitleText(), "Raise");
  EXPECT_TRUE(raise("WaitTeamLvUP_HPUP")->isEnabled());

  const uint16_t attack = kirin->GetAttack();
  Press("WaitTeamLvUP_AtkUP");
  EXPECT_EQ(kirin->GetAttackLv(), 2);
  EXPECT_GT(kirin->GetAttack(), attack);
  EXPECT_EQ(bag()->GetNumber(PROP_ATTACK_MATERIAL_S), 0);
  // 200 - 133 = 67.
  EXPECT_EQ(player()->GetMoney(), 67);
  EXPECT_EQ(TextOf(panel, "WaitTeamLvUP_AtkLvNB"), "2");
  EXPECT_EQ(TextOf(panel, "WaitTeamLvUP_AtkIconNB1"), "1/0") << "the next row's needs";
  // The panel has moved to the needs of level 3: one crystal with none held, shown in red, and 172
  // coins.
  EXPECT_EQ(TextOf(panel, "WaitTeamLvUP_AtkUPNB"), "172");
  EXPECT_EQ(colour("WaitTeamLvUP_AtkIconNB1"), engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(TextOf(team, "WaitTeamDemonData_AtkNB"), std::to_string(kirin->GetAttack())) << "the detail follows";
  EXPECT_EQ(LastSound(), "Sound/SE_LevelUp.ogg");

  // Short of a material, or of money with every material held: the raise looks disabled, says what
  // it lacks and takes nothing.
  EXPECT_FALSE(raise("WaitTeamLvUP_AtkUP")->isEnabled());
  // Both are short here, 67 coins against 172 and no crystal against one; the title names the
  // crystals.
  EXPECT_EQ(raise("WaitTeamLvUP_AtkUP")->getTitleText(), "Need crystals");
  EXPECT_FALSE(raise("WaitTeamLvUP_HPUP")->isEnabled()) << "the coins went to the attack";
  // The HP crystal is held, so its number stays white and the title names the coins instead.
  EXPECT_EQ(raise("WaitTeamLvUP_HPUP")->getTitleText(), "Need coins");
  Press("WaitTeamLvUP_AtkUP");
  EXPECT_EQ(kirin->GetAttackLv(), 2);
  EXPECT_EQ(player()->GetMoney(), 67);
  EXPECT_EQ(colour("WaitTeamLvUP_HPIconNB1"), engine::Color4B(255, 255, 255, 255));
  Press("WaitTeamLvUP_HPUP");
  EXPECT_EQ(kirin->GetHpLv(), 1);
  EXPECT_EQ(bag()->GetNumber(PROP_HP_MATERIAL_S), 1);
  EXPECT_EQ(player()->GetMoney(), 67);
  // The last sound is still the one of the raise that succeeded, so the two presses on disabled
  // buttons started none.
  EXPECT_EQ(LastSound(), "Sound/SE_LevelUp.ogg") << "a disabled raise takes no touch";
  step(30);
  EXPECT_EQ(NoticeTitle(), "") << "no notice";
  // Enough again: enabled again at the next opening.
  ASSERT_TRUE(player()->AddMoney(200));
  Press("WaitTeamLvUP_Close");
  Press("WaitTeamDemonData_Button1");
  // 67 + 200 = 267 coins are enough for the HP raise, whose crystal was never taken.
  EXPECT_TRUE(raise("WaitTeamLvUP_HPUP")->isEnabled());
  EXPECT_EQ(raise("WaitTeamLvUP_HPUP")->getTitleText(), "Raise");
  Press("WaitTeamLvUP_Close");
  EXPECT_FALSE(panel->isVisible());
}
}  // namespace

namespace {
TEST_F(UIWaitTeamPetsTest, BoughtPlacesAreSavedBeforeTheirDiamonds) {
  OpenStorehouse([] { ASSERT_TRUE(player()->AddDiamond(2000)); });
  // Every round buys one expansion. The last argument then runs 120 steps, the same span the drag
  // test allows for a save to reach the disk.
  SweepSaveKills(
      engine::FileUtils::getInstance()->getWritablePath(), {{"b.bin"}, {"e.bin"}},
      [this] {
        // The buy page is the last one and moves back by a page with each purchase, so its index
        // is worked out anew in every round.
        const auto last = static_cast<int>(team->PSGetPageView()->getPageCount()) - 1;
        ShowPage(last);
        TapAndStep(engine::Widget::seek<engine::Button>(team->PSGetPageView()->getPage(last), "WaitTeamDepot_BuyButton"));
        // The price changes between rounds, so only the beginning of the title is compared.
        ASSERT_TRUE(StepUntil([] { return NoticeTitle().rfind("Expand for", 0) == 0; }));
        ASSERT_TRUE(PressNotice("Message_YN_Y"));
      },
      [] { step(120); });
  // Nine purchases of 20 places on top of the first 20 make 200.
  EXPECT_EQ(pets()->GetMax(), 20 + 9 * 20);
}
}  // namespace

namespace {
TEST_F(UIWaitTeamPetsTest, TheLargestStorehouseGivesSlotsOnlyToThePagesOfItsPetsAndThoseShown) {
  // 65535 is the largest value of an unsigned 16-bit number; the 20 places already there are left
  // out of the sum.
  OpenStorehouse([] { ASSERT_TRUE(pets()->AddMax(65535 - 20)); });
  engine::PageView* view = team->PSGetPageView();
  // 65535 / 20 = 3276.75, so 3277 pages are needed and the last has 15 places.
  ASSERT_EQ(view->getPageCount(), 3277u) << "a page per 20 places; no buy page, no places fit";
  // The twelve pets fit on page 0; page 1 is built only as its neighbour.
  EXPECT_EQ(BuiltPages(), (std::vector<size_t>{0, 1})) << "the pets' page and its neighbour";
  EXPECT_EQ(PageText(), "1/3277");
  // Slots count from 1, so Demo13 is the first place after the twelve pets.
  EXPECT_EQ(Frame(view->getPage(0), "WaitTeamDepot_Demo13"), "Resources/UI/WaitTeam/c-13.png");

  // Turning to a page gives it and its neighbours their slots, empty.
  ShowPage(200);
  // Pages 0 and 1 stay built although the view is far away, because the pets' page keeps its
  // slots.
  EXPECT_EQ(BuiltPages(), (std::vector<size_t>{0, 1, 199, 200, 201}));
  EXPECT_EQ(Frame(view->getPage(200), "WaitTeamDepot_Demo1"), "Resources/UI/WaitTeam/c-13.png");
  EXPECT_EQ(PageText(), "201/3277");

  // A full refresh starts again from the pets' pages and the one on show.
  Press("WaitTeamDepot_Button4");
  EXPECT_EQ(BuiltPages(), (std::vector<size_t>{0, 1, 199, 200, 201}));
  EXPECT_EQ(PageText(), "201/3277");
  // The tag of a block is the storehouse index of its pet, which must still be right after the
  // rebuild.
  EXPECT_EQ(team->PSGetPetBlock(IndexOf(12))->getTag(), IndexOf(12));
}
}  // namespace

namespace {
TEST_F(UIWaitTeamPetsTest, PlacesAreSoldOnlyWhileAWholePurchaseFitsAndNeverChargedBeyond) {
  // Two purchases short of the largest storehouse of 65,535 places: the last whole one gives 65,520.
  OpenStorehouse([] {
    // 65500 + 20 = 65520 still fits; another 20 would make 65540, over 65535.
    ASSERT_TRUE(pets()->AddMax(65500 - 20));
    ASSERT_TRUE(player()->AddDiamond(1000 - player()->GetDiamond()));
  });
  engine::PageView* view = team->PSGetPageView();
  // Takes the last page of the moment on each call, since purchases change the count. The result
  // is null when that page has no buy button.
  const auto buyPage = [view] {
    return engine::Widget::seek<engine::Button>(view->getPage(view->getPageCount() - 1), "WaitTeamDepot_BuyButton");
  };
  // 65500 / 20 = 3275 full pages, and one more for buying.
  ASSERT_EQ(view->getPageCount(), 3275u + 1);
  ASSERT_NE(buyPage(), nullptr);
  EXPECT_EQ(buyPage()->getTitleText(), "150");
  // Two notices asked before either is answered: the first sells, the second finds no room.
  team->PSShowBuyStorehouseMsg();
  // Both notices are asked for while there is still room, so the second can be refused only by a
  // check made when it is confirmed.
  team->PSShowBuyStorehouseMsg();
  ASSERT_TRUE(PressNotice("Message_YN_Y"));
  EXPECT_EQ(pets()->GetMax(), 65520);
  // 1000 - 150 = 850, charged for the first notice alone.
  EXPECT_EQ(player()->GetDiamond(), 850);
  // 65520 / 20 = 3276 pages of places, with nothing after them.
  EXPECT_EQ(view->getPageCount(), 3276u) << "no buy page once a purchase cannot fit";
  EXPECT_EQ(buyPage(), nullptr);
  ASSERT_TRUE(PressNotice("Message_YN_Y"));
  EXPECT_EQ(pets()->GetMax(), 65520);
  EXPECT_EQ(player()->GetDiamond(), 850) << "nothing charged for places not given";
  step(30);
  EXPECT_EQ(NoticeTitle(), "");

  // Leaving the delete mode, or a full refresh, offers no buy page either; nor at the very top.
  Press("WaitTeamDepot_Button1");
  // Nothing was chosen, so this press only leaves the release mode and rebuilds the pages.
  Press("WaitTeamDepot_Button3");
  EXPECT_EQ(view->getPageCount(), 3276u);
  // The 15 places that no purchase of 20 can give are added on the keep to reach the very top.
  ASSERT_TRUE(pets()->AddMax(15));
  ASSERT_EQ(pets()->GetMax(), 65535);
  Press("WaitTeamDepot_Button4");
  EXPECT_EQ(view->getPageCount(), 3277u);
  EXPECT_EQ(buyPage(), nullptr);
  EXPECT_EQ(PageText(), "1/3277");
}

TEST_F(UIWaitTeamPetsTest, PagesGoneFarLetTheirSlotsGoAndTheCounterShowsTheRealPage) {
  OpenStorehouse([] { ASSERT_TRUE(pets()->AddMax(65535 - 20)); });
  engine::PageView* view = team->PSGetPageView();
  // Turns page by page, so that slots are built 300 times over; if none were let go, pages 0 to
  // 301 would all be built.
  for (int page = 1; page <= 300; ++page) ShowPage(page);
  // Index 300 is shown as 301. A counter kept in one byte would wrap to 45.
  EXPECT_EQ(PageText(), "301/3277") << "past 255";
  // Page 298, two behind the one shown, is still built: pages are let go a little later than the
  // neighbours that get their slots.
  EXPECT_EQ(BuiltPages(), (std::vector<size_t>{0, 1, 298, 299, 300, 301}))
      << "the pets' page, its neighbour and the pages near the one shown";
  ShowPage(256);
  // 257 would wrap to 1 in one byte, the number of the first page.
  EXPECT_EQ(PageText(), "257/3277");
  EXPECT_EQ(BuiltPages(), (std::vector<size_t>{0, 1, 255, 256, 257}));
  EXPECT_EQ(Frame(view->getPage(256), "WaitTeamDepot_Demo1"), "Resources/UI/WaitTeam/c-13.png");
  ShowPage(0);
  EXPECT_EQ(BuiltPages(), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(team->PSGetPetBlock(IndexOf(12))->getTag(), IndexOf(12)) << "the pets' own page keeps its pets";
}

TEST_F(UIWaitTeamPetsTest, TheDetailArrowsFollowTheListAsItIsAfterASummon) {
  OpenStorehouse();
  OpenDetail(12);
  ASSERT_EQ(IndexOf(12), 0);
  // The id is kept and not the index, since the summon below moves every pet one place on.
  const uint32_t second = team->PSGetSortedPets()[1]->GetUID();
  TapAndStep(Find(team, "WaitTeam_BMClose"));
  PlayerPet* summoned = nullptr;
  ASSERT_TRUE(pets()->Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(5), summoned));
  TapAndStep(Find(WaitNode(), "Wait_Team"));
  ASSERT_TRUE(team->PDGetPanel()->isVisible()) << "the detail stays open over the team screen";
  // New pets stand first, so the Kirin, still on show in the detail panel, moves from index 0 to
  // 1.
  ASSERT_EQ(IndexOf(summoned->GetUID()), 0) << "the new pet first";
  ASSERT_EQ(IndexOf(12), 1);

  // An arrow working from the old index 0 would step to 1 and show the Kirin again. The place of
  // the pet shown has to be looked up in the list as it is now.
  Press("WaitTeamDemonData_R");
  EXPECT_EQ(team->PDGetCurrentPet()->GetUID(), second) << "the pet after the one shown, not the same again";
  // Two steps left from index 2: first the Kirin at 1, then the summoned pet at 0.
  Press("WaitTeamDemonData_L");
  Press("WaitTeamDemonData_L");
  EXPECT_EQ(team->PDGetCurrentPet(), summoned) << "the new first pet is reached";
  Press("WaitTeamDemonData_L");
  EXPECT_EQ(team->PDGetCurrentPet(), summoned);
}
}  // namespace

namespace {
TEST_F(UIWaitTeamPetsTest, ARaiseAtTheTopLevelSaysSoWhileTheOtherHalfCanStillBePaid) {
  OpenStorehouse([] {
    // Pet 1, of rank 2, at its kind's highest attack level.
    std::string save = kPetSave;
    // Must match the entry in kPetSave to the letter. If it were not found, replace would get npos
    // as its position and throw std::out_of_range.
    const std::string pet = R"({"B":[1,1,27,1,17,1,[1277]]})";
    // Only the fourth number changes, the attack level, from 1 to 20; the HP level stays at 1.
    save.replace(save.find(pet), pet.size(), R"({"B":[1,1,27,20,17,1,[1277]]})");
    pets()->ReadFinish(save.c_str(), false);
    pets()->Bind();
    ASSERT_FALSE(pets()->GetPet(1)->HaveNextAttackLv());
    // Crystals and coins for the HP half are at hand, so its button shows whether the two halves
    // are judged separately.
    ASSERT_TRUE(bag()->AddNumber(PROP_HP_MATERIAL_S, 5));
    ASSERT_TRUE(player()->AddMoney(1000));
  });
  OpenDetail(1);
  Press("WaitTeamDemonData_Button1");
  const auto raise = [this](const std::string& name) {
    return engine::Widget::seek<engine::Button>(team->PLGetPanel(), name);
  };
  EXPECT_FALSE(raise("WaitTeamLvUP_AtkUP")->isEnabled());
  // The title tells a finished half from one that merely cannot be paid, which would read "Need
  // crystals" or "Need coins".
  EXPECT_EQ(raise("WaitTeamLvUP_AtkUP")->getTitleText(), "Top level");
  EXPECT_TRUE(raise("WaitTeamLvUP_HPUP")->isEnabled());
  EXPECT_EQ(raise("WaitTeamLvUP_HPUP")->getTitleText(), "Raise");
}
}  // namespace
