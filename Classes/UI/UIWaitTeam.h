// The team screen (UI index 11): the five pet teams on five pages, and the pet storehouse. It is one
// class whose members and operations are grouped into panels, each in a source file of its own and
// each with a two-letter prefix on its operations:
//   TM the frame: layout, leader figure, close button, the team pages and their tabs (UIWaitTeam.cpp)
//   TI team info: sums and merged skills and talents of the team shown (UIWaitTeamInfo.cpp)
//   DI delete reward: the materials gained from released pets (UIWaitTeamDelete.cpp)
//   PS pet storehouse (UIWaitTeamPets.cpp), PD pet detail (UIWaitTeamPetData.cpp), CL talent wash
//   (UIWaitTeamWash.cpp), PL level-up (UIWaitTeamLevel.cpp).
// Page t shows team t of the pet keep; turning a page makes that team the active one.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "UI/TalentDisplayData.h"
#include "UI/UIBase.h"
#include "engine/base/Types.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class ListView;
class Timeline;
}  // namespace engine

class PlayerPet;

class UIWaitTeam : public UIBase {
 public:
  static constexpr int kUIIndex = 11;
  static constexpr unsigned short kClickSound = 12;
  static constexpr int kTeams = 5;
  static constexpr int kSlots = 4;
  static constexpr float kLeaderScale = 0.6f;
  /// Where a slot's pet figure stands in its slot.
  static constexpr float kSlotFigureX = 75.0f;
  static constexpr float kSlotFigureY = 75.0f;
  /// Element icons a skill row holds.
  static constexpr int kElementIcons = 4;

  static UIWaitTeam* create();
  /// Cancels the per-frame update, lets every panel give back what it keeps, then the team-info
  /// templates.
  ~UIWaitTeam() override;

  // ---- TM: the frame ----
  /// Forwards the frame time to the storehouse's held-touch step; runs every frame, shown or not.
  void update(float dt) override;
  /// Command 29 shows the materials of released pets (a = std::map<uint16_t, int>*); every other
  /// command, 0 included, is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;
  /// Showing turns to the active team and opens the team info; hiding closes the panels, has the
  /// lobby follow the active team and clears the new-pet marks once the storehouse was seen; both
  /// then tell the lobby to raise or lower the tool button.
  void Show(bool show) override;
  void InitData() override;
  /// The layout, the leader, the close button, the team pages, the team-info and level-up panels,
  /// then the team info for the team shown.
  void InitUI() override;
  /// The close button: the team on the current page becomes the active one, then the screen hides.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// A team slot's figure: the detail panel of that slot (the sender's tag).
  void UITouchEventTeamPet(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// Any event of the team page view: the page shown becomes the active team.
  void UIPageEvent(engine::Ref* sender, engine::PageView::EventType type);
  /// Hides the team-info and storehouse panels (when built) and clears team info shown; the other
  /// panels stay as they are.
  void TMCloseAllChildrenUI();
  /// Enables or disables the team pages for touches.
  void TMEnableTeamPage(bool enable);
  /// Draws the five tabs, the current page's one lit.
  void TMRefreshTeamPage();
  /// The page shown, 0 when there is no page view.
  uint8_t TMGetCurrentPage() const;
  engine::PageView* TMGetTeamPageView() const { return teamPageView; }
  /// The role timeline of a team slot; null where the slot had no pet.
  engine::Timeline* TMGetTeamRoleTimeline(int team, int slot) const { return teamRoleTimelines[team][slot]; }

  // ---- TI: team info ----
  void InitInfoUI();
  /// Closes the other panels, rebuilds the rows for the page shown, then shows or hides the panel.
  void TIShow(bool show);
  /// Rebuilds the rows for a team: the sums, a row per skill the talents grant (levels added up
  /// over the four pets), a row per group of the other talents (values added up; a unique group
  /// keeps its highest level). A team above 4 shows a row of zeros only.
  void TIShowTeamData(unsigned short team);
  /// The storehouse button: opens the storehouse.
  void UITouchEventInfo(engine::Ref* sender, engine::Widget::TouchEventType type);
  bool TIIsShown() const { return teamInfoShown; }
  engine::ListView* TIGetList() const { return infoList; }

  // ---- DI: delete reward ----
  void InitDIData();
  void InitDIUI();
  void DIDestroy();
  /// Fills the panel with a row per item whose count is not 0, in ascending item id, and shows it;
  /// builds it first when needed. A null map (warned by the command) changes nothing.
  void DIShowDeleteInfo(const std::map<uint16_t, int>* items);
  /// The OK button hides the panel.
  void UITouchEventDI(engine::Ref* sender, engine::Widget::TouchEventType type);
  engine::ImageView* DIGetPanel() const { return deletePanel; }
  engine::ListView* DIGetList() const { return deleteList; }

  // ---- PS: pet storehouse ----
  void InitPetsData();
  void PSDestroy();
  /// Opens (or closes) the storehouse.
  void PSShow(bool show);
  void PSUpdate(float dt);
  void PSRefreshAllPage();
  void PSDarkenMemberPets();
  engine::Node* PSGetPanel() const { return storehousePanel; }

  // ---- PD: pet detail ----
  void InitPDData();
  void PDDestroy();
  /// Opens the detail panel of the pet in a slot of the team on the current page.
  void PDShowPetDataByTeamIndex(int slot);

  // ---- PL: level-up ----
  void InitLevelUI();

  // ---- CL: talent wash ----
  void InitCLData();
  void CLDestroy();

 protected:
  UIWaitTeam();

 private:
  friend class UIBase;

  /// The team pages: a slot's touch handler, figure and stars per page and slot.
  void InitTeamPageUI();
  void InitTeamSlot(engine::Widget* page, int team, int slot);
  /// One skill row of the team info.
  void TIAddSkillRow(uint16_t kind, uint16_t level);

  // TM
  engine::Button* closeButton = nullptr;
  engine::PageView* teamPageView = nullptr;
  engine::Node* leaderRoot = nullptr;
  engine::Timeline* leaderTimeline = nullptr;
  std::array<std::array<engine::Timeline*, kSlots>, kTeams> teamRoleTimelines{};

  // TI
  engine::ImageView* infoPanel = nullptr;
  engine::Button* storehouseButton = nullptr;
  engine::ListView* infoList = nullptr;
  engine::ImageView* sumRowTemplate = nullptr;
  engine::ImageView* skillRowTemplate = nullptr;
  engine::ImageView* talentRowTemplate = nullptr;
  bool teamInfoShown = false;

  // PS
  engine::Node* storehousePanel = nullptr;
  bool storehouseSeen = false;
  std::map<uint16_t, uint32_t> deleteSelection;
  std::vector<PlayerPet*> sortedPets;
  engine::Vec2 touchStart;

  // DI
  engine::ImageView* deletePanel = nullptr;
  engine::ListView* deleteList = nullptr;
  engine::ImageView* deleteRowTemplate = nullptr;
  engine::Button* deleteOkButton = nullptr;
  bool deleteBuilt = false;
};
