// The team screen driven through its widgets on real keeps: the team pages and tabs, the team-info
// sums and merged rows, the delete-reward panel, closing and the commands it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyUIMgr.h"
#include "UI/PetScreenFixture.h"
#include "UI/UIWait.h"
#include "UI/UIWaitTeam.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace {
// Loads fixed pet saves into the real pet keep, opens the team screen from the lobby, then drags
// and taps its widgets and compares what they show with the keep and the bag. The keep is shared
// by the tests and the screen, so each test fills it inside the callback given to EnterLobby,
// before the screen is opened and reads it. Page, team and slot numbers count from 0 in the code
// but from 1 in widget names, so team 1, slot 1 is "P2Demon2". The later tests use a second save
// whose team 1 needs mending at load, to check pages against a keep that changes by itself.
MyPetKeep* pets() { return MySingleton<MyPetKeep>::GetInstance(); }
MyPropKeep* bag() { return MySingleton<MyPropKeep>::GetInstance(); }

/// Team 0 the four starting pets; team 1 pets 5 to 8 with chosen talents: Meteor (skill 5) level 1
/// twice, Prism Storm (skill 9) level 2, Team HP (group 1) 5 and 10, Team attack (group 2) 3, and
/// the unique Guardian's Ward (group 10001) at levels 1, 3 and 2. Pets 9 to 11 stand in no team.
const char* const kPetSave =
    R"({"NUID":12,"Max":20,"Num":11,"Data":[)"
    R"({"B":[1,1,27,1,17,1,[1277]]},{"B":[2,2,27,1,17,1,[1317]]},{"B":[3,3,27,1,17,1,[1357]]},)"
    R"({"B":[4,4,27,1,17,1,[1397]]},{"B":[5,5,20,1,15,1,[1277,1001,1025]]},)"
    R"({"B":[6,6,21,1,16,1,[1277,1002,1027]]},{"B":[7,7,22,1,17,1,[1038,1026]]},)"
    R"({"B":[8,8,23,1,18,1,[1004]]},{"B":[9,9,40,1,30,1,[]]},{"B":[10,10,40,1,30,1,[]]},)"
    R"({"B":[11,13,60,1,50,1,[]]}],"Use":0,)"
    R"("Team":[1,2,3,4,5,6,7,8,1,2,3,4,1,2,3,4,5,6,7,8]})";

// Holds the opened screen in a member so that the helpers can reach its list and pages. Every
// helper except Sum and Frame needs that member set first, through EnterWithPets or a direct Open.
class UIWaitTeamTest : public PetScreenTest {
 protected:
  // The active team is chosen before the screen opens, because the opening page is taken from it.
  // The ASSERT macros need a function that returns void, which both the callback and this helper
  // do.
  void EnterWithPets(int activeTeam = 0) {
    EnterLobby([activeTeam] {
      pets()->ReadFinish(kPetSave, false);
      pets()->Bind();
      ASSERT_EQ(pets()->GetNumber(), 11);
      ASSERT_TRUE(pets()->UseTeam(static_cast<uint8_t>(activeTeam)));
    });
    team = Open<UIWaitTeam>("Wait_Team", UIWaitTeam::kUIIndex);
    ASSERT_NE(team, nullptr);
  }
  engine::ListView* InfoList() const { return team->TIGetList(); }
  std::string RowText(size_t row, const std::string& name) const {
    const auto* text = engine::Widget::seek<engine::Text>(InfoList()->getItem(row), name);
    return text != nullptr ? text->getString() : "<none>";
  }
  static std::string Frame(engine::Node* root, const std::string& name) {
    const auto* view = engine::Widget::seek<engine::ImageView>(root, name);
    return view != nullptr ? view->getRenderFile() : "<none>";
  }
  // Adds up the keep's own figures slot by slot, so expected totals follow the pet formulas
  // instead of being fixed numbers. Each slot of the team must hold a pet, as the pointer is used
  // unchecked; teams 1 and 3 of kPetSave are full.
  static std::string Sum(uint8_t teamNumber, bool attack) {
    int sum = 0;
    for (uint8_t slot = 0; slot < UIWaitTeam::kSlots; ++slot) {
      const PlayerPet* pet = pets()->GetTeamMember(teamNumber, slot);
      sum += attack ? pet->GetAttack() : pet->GetHp();
    }
    return std::to_string(sum);
  }
  /// Drags the team pages one page on (to the left).
  void TurnPage() { Drag(team->TMGetTeamPageView(), {{-100, 0}, {-100, 0}}); }

  // Null until a test opens the screen. The tests go on using the same pointer after closing and
  // reopening it.
  UIWaitTeam* team = nullptr;
};

TEST_F(UIWaitTeamTest, OpeningShowsTheActiveTeamsPageLitTabAndTeamInfo) {
  EnterWithPets(3);
  EXPECT_EQ(team->TMGetCurrentPage(), 3);
  // Goes over every tab, so a second lit tab would fail as well as a missing one. Team 3 belongs
  // to tab 4.
  for (int tab = 1; tab <= UIWaitTeam::kTeams; ++tab)
    EXPECT_EQ(Frame(team, "WaitTeam_Team" + std::to_string(tab)),
              tab == 4 ? "Resources/UI/Share/ins00a.png" : "Resources/UI/Share/ins00.png")
        << tab;
  EXPECT_TRUE(team->TIIsShown());
  EXPECT_TRUE(Shown(team, "WaitTeamData"));
  ASSERT_EQ(InfoList()->getItemCount(), 5u) << "team 3 is the starting four: sums and four skills";
  EXPECT_EQ(RowText(0, "WaitTeamData_Panel1_AtkNB"), Sum(3, true));
  EXPECT_EQ(RowText(0, "WaitTeamData_Panel1_HPNB"), Sum(3, false));
  // Page 3, slot 0 becomes "P4Star1", and the picture's number is the rank of the pet in that
  // slot.
  EXPECT_EQ(Frame(team, "WaitTeamDemon_P4Star1"),
            "Resources/UI/Share/friend-08-" + std::to_string(pets()->GetTeamMember(3, 0)->GetRank()) + ".png");
  EXPECT_NE(team->TMGetTeamRoleTimeline(3, 0), nullptr);
  EXPECT_FLOAT_EQ(Find(WaitNode(), "Wait_Team")->getPositionY(), UIWait::kToolButtonUpY);
}

TEST_F(UIWaitTeamTest, TeamInfoAddsUpSkillLevelsAndMergesTalentGroups) {
  EnterWithPets(1);
  // One row for the sums, two for skills and three for talent groups. The two Meteors share a row,
  // as do the two Team HP talents and the three Wards.
  ASSERT_EQ(InfoList()->getItemCount(), 6u) << "sums, Meteor, Prism Storm, Team HP, Team attack, Ward";
  EXPECT_EQ(RowText(0, "WaitTeamData_Panel1_AtkNB"), Sum(1, true));
  EXPECT_EQ(RowText(0, "WaitTeamData_Panel1_HPNB"), Sum(1, false));

  // Levels of the same skill add up: two pets with Meteor at level 1 give Lv2.
  EXPECT_EQ(RowText(1, "WaitTeamData_SkillLvName"), "Lv2 Meteor");
  EXPECT_EQ(RowText(1, "WaitTeamData_PS"), "Calls down a meteor for 320% fire damage and knocks foes back.");
  engine::Node* meteor = InfoList()->getItem(1);
  EXPECT_EQ(Frame(meteor, "WaitTeamData_SkillIconBM"), "Resources/UI/Game/Skill05.png");
  // Each digit of the element code picks one icon from the left, so code 11 shows the picture for
  // 1 twice and leaves the third and fourth icons hidden.
  EXPECT_EQ(Frame(meteor, "WaitTeamData_E1BM"), "Resources/UI/Game/UnderUI-Skill01.png");
  EXPECT_TRUE(Shown(meteor, "WaitTeamData_E2BM"));
  EXPECT_FALSE(Shown(meteor, "WaitTeamData_E3BM")) << "element code 11 has two digits";
  EXPECT_FALSE(Shown(meteor, "WaitTeamData_E4BM"));

  // Reaches Lv2 from a single pet whose skill is already level 2, so nothing is added here.
  EXPECT_EQ(RowText(2, "WaitTeamData_SkillLvName"), "Lv2 Prism Storm");
  engine::Node* prism = InfoList()->getItem(2);
  for (int j = 1; j <= 4; ++j)
    EXPECT_EQ(Frame(prism, "WaitTeamData_E" + std::to_string(j) + "BM"),
              "Resources/UI/Game/UnderUI-Skill0" + std::to_string(j) + ".png")
        << "element code 1234, digit " << j;

  // Values of an ordinary talent group are summed: 5 + 10 = 15.
  EXPECT_EQ(RowText(3, "WaitTeamData_TalentPS"), "Team HP +15%");
  EXPECT_EQ(RowText(4, "WaitTeamData_TalentPS"), "Team attack +3%");
  // The Wards have levels 1, 3 and 2. Summing them as for Team HP would give 6, but the row must
  // show 3.
  EXPECT_EQ(RowText(5, "WaitTeamData_TalentPS"),
            "Guardian's Ward Lv3: team HP +20 per level (the best ward counts)")
      << "a unique group keeps its highest level";
}

TEST_F(UIWaitTeamTest, TurningAPageMakesItsTeamActiveAndTheInfoFollowsOnlyWhileOpen) {
  EnterWithPets(0);
  ASSERT_EQ(InfoList()->getItemCount(), 5u);
  TurnPage();
  EXPECT_EQ(team->TMGetCurrentPage(), 1);
  EXPECT_EQ(pets()->GetNowTeam(), 1) << "active at once, before the screen closes";
  EXPECT_EQ(Frame(team, "WaitTeam_Team2"), "Resources/UI/Share/ins00a.png");
  EXPECT_EQ(Frame(team, "WaitTeam_Team1"), "Resources/UI/Share/ins00.png");
  EXPECT_EQ(InfoList()->getItemCount(), 6u);
  EXPECT_EQ(RowText(0, "WaitTeamData_Panel1_AtkNB"), Sum(1, true));

  // Hides the team info while the team screen itself stays open, which sets up the closed case
  // below.
  team->TMCloseAllChildrenUI();
  // Keeps the address of the first row: finding the same widget there after the next page turn
  // shows that the list was left alone.
  const engine::Widget* before = InfoList()->getItem(0);
  TurnPage();
  EXPECT_EQ(pets()->GetNowTeam(), 2);
  EXPECT_EQ(InfoList()->getItem(0), before) << "closed: not rebuilt";
  team->TIShow(true);
  // Team 2 holds pets 1 to 4 and so needs 5 rows. A list left over from team 1 would still have 6.
  EXPECT_EQ(InfoList()->getItemCount(), 5u) << "reopened for team 2";
}

TEST_F(UIWaitTeamTest, CloseLeavesThePageShownActiveAndTheLobbyFollows) {
  EnterWithPets(0);
  TurnPage();
  // Sets the keep back to team 0 behind the screen's back while page 1 is showing. Without this
  // the page turn would already have made team 1 active, and the check after closing would prove
  // nothing about the close.
  pets()->UseTeam(0);
  TapAndStep(Find(team, "WaitTeam_BMClose"));
  EXPECT_FALSE(team->isVisible());
  EXPECT_EQ(pets()->GetNowTeam(), 1);
  EXPECT_FLOAT_EQ(Find(WaitNode(), "Wait_Team")->getPositionY(), UIWait::kToolButtonDownY);
  engine::Node* lobbyLeader = Find(WaitNode(), "Wait_Demon_1");
  // Must stay ahead of the next check, as front() on an empty list is undefined.
  ASSERT_FALSE(lobbyLeader->getChildren().empty());
  // Pet 5 stands first in team 1, so its figure takes the leader's place in the lobby.
  EXPECT_EQ(lobbyLeader->getChildren().front()->getName(), "Demon_05") << "the lobby shows team 1";

  TapAndStep(Find(WaitNode(), "Wait_Team"));
  EXPECT_TRUE(team->isVisible());
  EXPECT_EQ(team->TMGetCurrentPage(), 1);
  EXPECT_TRUE(team->TIIsShown());
}

TEST_F(UIWaitTeamTest, ReleasedPetsMaterialsShownByTheDeleteRewardPanelMatchTheBag) {
  EnterWithPets(0);
  EXPECT_EQ(team->DIGetPanel(), nullptr) << "built on its first showing";
  // The map values are the uids to release: first pets 9 and 10, then pet 11. None of them stands
  // in a team. The second round finds the panel already built and holding rows.
  for (const std::map<uint16_t, uint32_t>& release :
       {std::map<uint16_t, uint32_t>{{0, 9}, {1, 10}}, std::map<uint16_t, uint32_t>{{0, 11}}}) {
    // Counts are taken anew in each round, so the first release's materials don't count as gains
    // of the second.
    std::map<int, int> before;
    for (int item = PROP_ATTACK_MATERIAL_S; item <= PROP_HP_MATERIAL_L; ++item)
      before[item] = bag()->GetNumber(static_cast<PropType>(item));
    // The release alone brings up the panel; the test sends the screen no command here.
    ASSERT_TRUE(pets()->Delete(release));
    ASSERT_NE(team->DIGetPanel(), nullptr);
    EXPECT_TRUE(Shown(team, "WaitTeamMS"));
    std::vector<std::string> expected;
    // std::map walks its keys in ascending order, which gives the expected rows their item order.
    for (const auto& [item, held] : before) {
      const int gained = bag()->GetNumber(static_cast<PropType>(item)) - held;
      if (gained != 0) expected.push_back("X " + std::to_string(gained));
    }
    // Keeps the comparison below from passing with two empty lists.
    EXPECT_FALSE(expected.empty());
    std::vector<std::string> rows;
    for (engine::Widget* row : team->DIGetList()->getItems())
      rows.push_back(engine::Widget::seek<engine::Text>(row, "WaitTeamMSP1_NB")->getString());
    EXPECT_EQ(rows, expected) << "one row per material gained, in item order; the second release replaces them";
  }

  // Sends the command directly with chosen counts, to reach a case the releases don't control:
  // item 4 with a count of 0. Rows are left for item 3, "X 2", and item 6, "X 5".
  std::map<uint16_t, int> items = {{3, 2}, {4, 0}, {6, 5}};
  ASSERT_TRUE(MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWaitTeam::kUIIndex, UIRun_ShowDeleteInfo, &items));
  ASSERT_EQ(team->DIGetList()->getItemCount(), 2u) << "no row for a count of 0";
  engine::Widget* first = team->DIGetList()->getItem(0);
  EXPECT_EQ(engine::Widget::seek<engine::Text>(first, "WaitTeamMSP1_NB")->getString(), "X 2");
  EXPECT_FALSE(engine::Widget::seek<engine::Text>(first, "WaitTeamMSP1_Name")->getString().empty());
  EXPECT_EQ(engine::Widget::seek<engine::Text>(team->DIGetList()->getItem(1), "WaitTeamMSP1_NB")->getString(), "X 5");

  TapAndStep(Find(team, "WaitTeamMS_Y"));
  EXPECT_FALSE(Shown(team, "WaitTeamMS"));
  EXPECT_TRUE(Shown(team, "WaitTeamData")) << "only the delete-reward panel hides";
  EXPECT_EQ(engine::AudioEngine::getInstance()->getStarted().back().file, "Sound/SE_Click.ogg");
}

TEST_F(UIWaitTeamTest, OtherCommandsAreRefusedAndASlotTouchOpensItsPetDetail) {
  EnterWithPets(0);
  bool show = true;
  // The manager passes the screen's refusal back as false, one error line is logged, and the
  // screen stays visible.
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWaitTeam::kUIIndex, UIRun_Show, &show));
  EXPECT_EQ(countLines("[Error] Error Common! UIIndex = 11, Common = 0\n"), 1u);
  EXPECT_TRUE(team->isVisible());

  // Page 0, slot 2, which the detail panel must match with the pet the keep has in that slot.
  TapAndStep(Find(team, "WaitTeamDemon_P1Demon3"));
  ASSERT_NE(team->PDGetPanel(), nullptr);
  EXPECT_TRUE(team->PDGetPanel()->isVisible());
  EXPECT_EQ(team->PDGetCurrentPet(), pets()->GetTeamMember(0, 2));
}
}  // namespace

namespace {
/// kPetSave with team 1 repaired at load: pet 5 stands twice in it and uid 99 names no pet.
const std::string kRepairedSave = [] {
  // Only the first eight uids change, so teams 2 to 4 stay as in kPetSave. The searched text must
  // match kPetSave exactly: if it isn't found, replace throws std::out_of_range while the program
  // is still starting.
  std::string save = kPetSave;
  const std::string team = R"("Team":[1,2,3,4,5,6,7,8,)";
  save.replace(save.find(team), team.size(), R"("Team":[1,2,3,4,5,5,7,99,)");
  return save;
}();

/// The name of the figure a team slot shows, "" for none.
std::string FigureIn(engine::Node* team, int page, int slot) {
  // Turns a page and slot counted from 0 into the widget's name. The figure is the view's first
  // child; a view that can't be found also gives "".
  const engine::Node* view = engine::Widget::seek<engine::ImageView>(
      team, "WaitTeamDemon_P" + std::to_string(page + 1) + "Demon" + std::to_string(slot + 1));
  return view != nullptr && !view->getChildren().empty() ? view->getChildren().front()->getName() : "";
}

// Follows one page through three states of the keep: slots emptied at load, slots filled by
// turning to the team, and slots replaced by a later read. No team is chosen here, so the screen
// opens on team 0 from the save and one drag reaches team 1.
TEST_F(UIWaitTeamTest, TeamPagesShowWhatTheKeepHoldsAfterARepairAFillAndARead) {
  EnterLobby([] {
    pets()->ReadFinish(kRepairedSave.c_str(), false);
    pets()->Bind();
  });
  team = Open<UIWaitTeam>("Wait_Team", UIWaitTeam::kUIIndex);
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(FigureIn(team, 1, 1), "") << "emptied at load";
  EXPECT_FALSE(Shown(team, "WaitTeamDemon_P2Star2")) << "an empty slot shows no rank";

  // Turning to team 1 fills its two empty slots with pets 1 and 2: the page shows them.
  TurnPage();
  ASSERT_EQ(pets()->GetNowTeam(), 1);
  // Pins down which pet went into which slot, since the figure checks below rest on it.
  ASSERT_EQ(pets()->GetTeamMember(1, 1)->GetUID(), 1u);
  ASSERT_EQ(pets()->GetTeamMember(1, 3)->GetUID(), 2u);
  // Compares with team 0's page, where pets 1 and 2 stand in slots 0 and 1, so no figure name has
  // to be written out. Both pets now stand in two teams at once.
  EXPECT_EQ(FigureIn(team, 1, 1), FigureIn(team, 0, 0)) << "pet 1's figure, as on team 0";
  EXPECT_EQ(FigureIn(team, 1, 3), FigureIn(team, 0, 1));
  EXPECT_NE(team->TMGetTeamRoleTimeline(1, 1), nullptr);
  EXPECT_TRUE(Shown(team, "WaitTeamDemon_P2Star2"));
  EXPECT_EQ(Frame(team, "WaitTeamDemon_P2Star2"), Frame(team, "WaitTeamDemon_P1Star1"));
  TapAndStep(Find(team, "WaitTeamDemon_P2Demon2"));
  // The slot was empty when the page was first built, so the touch has to look up the pet it holds
  // now.
  EXPECT_EQ(team->PDGetCurrentPet(), pets()->GetPet(1)) << "the pet the slot shows";

  // A read of the keep while the screen is hidden shows at the next opening.
  TapAndStep(Find(team, "WaitTeam_BMClose"));
  // The full save puts pets 6 and 8 back into slots 1 and 3, where pets 1 and 2 had been filled
  // in. Pet 5 stays in slot 0.
  pets()->ReadFinish(kPetSave, true);
  TapAndStep(Find(WaitNode(), "Wait_Team"));
  ASSERT_EQ(pets()->GetTeamMember(1, 1)->GetUID(), 6u);
  EXPECT_EQ(FigureIn(team, 1, 1), "Demon_06");
  EXPECT_EQ(FigureIn(team, 1, 3), "Demon_08");
  EXPECT_EQ(FigureIn(team, 1, 0), "Demon_05") << "unchanged slots keep their figures";
}
}  // namespace

namespace {
// A picture of the repaired team page for a person to look at: set TIBOLO_SNAPSHOTS to a directory.
TEST_F(UIWaitTeamTest, SnapshotOfATeamPageRepairedAtLoad) {
  const char* dir = std::getenv("TIBOLO_SNAPSHOTS");
  // Skips before anything is changed, so ordinary runs leave the director's view alone.
  if (dir == nullptr) GTEST_SKIP() << "TIBOLO_SNAPSHOTS not set";
  engine::Director* director = engine::Director::getInstance();
  // Holds a reference to the current view, so that it outlives its replacement and can be put back
  // at the end.
  const engine::RefPtr<engine::GLView> saved(director->getOpenGLView());
  // The work area's own size, as the screen tests draw it.
  engine::GLView* view = engine::GLView::create("test", engine::Size(640, 1136));
  view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
  // Set before the lobby is entered, so the lobby and the team screen are both created under the
  // new view's size.
  director->setOpenGLView(view);
  EnterLobby([] {
    pets()->ReadFinish(kRepairedSave.c_str(), false);
    pets()->Bind();
  });
  team = Open<UIWaitTeam>("Wait_Team", UIWaitTeam::kUIIndex);
  ASSERT_NE(team, nullptr);
  // Turning to team 1 also fills its two emptied slots, so the picture shows four pets.
  TurnPage();
  step(30);
  EXPECT_TRUE(engine::Renderer::snapshot(std::string(dir) + "/team-repaired.png"));
  // Gives the shared director its former view back for the tests that run afterwards.
  director->setOpenGLView(saved.get());
}
}  // namespace
