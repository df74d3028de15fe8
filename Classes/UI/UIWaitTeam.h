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
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Keep/PropType.h"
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
class Text;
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
  /// Redraws every team slot whose figure is not of the pet the keep holds there now (after a
  /// repair at load, a filled team, a drop or a read of the keep).
  void TMRefreshTeamSlots();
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
  /// The storehouse's orders: by arrival, by rank, by attack, by HP.
  enum PetsSortType : int32_t { PetsSort_Get = 0, PetsSort_Rank = 1, PetsSort_Attack = 2, PetsSort_Hp = 3 };
  enum PetsUIState : int32_t { PetsUI_Edit = 0, PetsUI_Delete = 1 };
  static constexpr int kPetsPerPage = 20;
  static constexpr float kHoldTime = 0.2f;
  /// How far a held touch may wander (x or y) before it is a scroll, not a hold.
  static constexpr float kHoldSlack = 10.0f;
  static constexpr uint16_t kPlacesPerPurchase = 20;
  /// The largest storehouse: only purchases whose full places fit below it are offered.
  static constexpr int kMaxPlaces = 65535;
  /// Pages further than this from the one shown keep no slots (unless they hold pets).
  static constexpr int kPagesKeptNear = 2;
  static constexpr unsigned short kDropSound = 14;
  static constexpr unsigned short kUpgradeSound = 15;

  void InitPetsData();
  void InitPetsUI();
  void PSDestroy();
  /// Builds the storehouse when needed, closes the other panels and opens (or hides) it in the
  /// edit mode.
  void PSShow(bool show);
  /// Every pet icon: a hold and drag, or a tap, in the edit mode; a selection in the delete mode.
  void UITouchEventPets(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UITouchEventPetsWhenEdit(engine::Widget* icon, engine::Widget::TouchEventType type);
  void UITouchEventPetsWhenDelete(engine::Widget* icon, engine::Widget::TouchEventType type);
  /// The buy, team, delete, confirm-delete and sort buttons.
  void UITouchEventPetsOther(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UIPageEventPets(engine::Ref* sender, engine::PageView::EventType type);
  /// Rebuilds every page from the keep: a page per 20 places, the buy page, the pets in order. Only
  /// the pages that hold pets and those around the one shown get their slots; the others stay
  /// empty shells of the page until they come near (PSRefreshPetsPage), so the work follows the
  /// pets, not the places.
  void PSRefreshAllPage();
  void PSRetrieveSortPetVec();
  void PSSortPetVec();
  /// Steps to the next order and rebuilds the pages.
  void PSChangeSort();
  void PSSetSortButton(PetsSortType order);
  /// Entry `index` of the sorted pets; null past their end.
  PlayerPet* PSGetPlayerPetFromSortPetVec(unsigned short index) const;
  /// The icon of storehouse index `index`; null when its page is not there.
  engine::ImageView* PSGetPetBlock(unsigned short index) const;
  void PSSetPetsDataToPage(engine::Widget* page, unsigned short pageIndex, unsigned short slot, PlayerPet* pet);
  /// Darkens the pets of the active team (edit mode) or of any team (delete mode, where they
  /// cannot be chosen).
  void PSDarkenMemberPets();
  /// The step of a held touch: once it has been held for 0.2 s the pet's figure follows the finger.
  void PSUpdate(float dt);
  void PSTouchPet(bool touch);
  /// The team slot (0 to 3) whose drop target the icon's touch ended on; -1 for none.
  int PSDetectDropInTeamMember(const engine::Widget* icon) const;
  /// Puts the pet at storehouse index `index` into slot `slot` of the team shown.
  void PSReplaceMember(unsigned short index, unsigned short slot);
  void PSChangePetsUI(PetsUIState mode);
  void PSShowDeleteMsg();
  void PSConfirmDeletePets();
  void PSDeletePets();
  /// Adds the buy page (when places can still be bought) or removes it.
  void PSAddBuyStorehousePage(bool add);
  /// Whether a purchase's full places fit in the largest storehouse.
  bool PSCanBuyPlaces() const;
  void PSShowBuyStorehouseMsg();
  /// Charges the places' price first and raises the capacity only when the charge succeeded; gives
  /// the diamonds back when the keep refuses. Places that no longer fit are neither sold nor
  /// charged.
  void PSConfirmBuyStorehouse();
  /// 30 diamonds at a capacity of 20, 90 at 40, 150 from then on.
  uint16_t PSCalcStorehouseCost() const;
  void PSConfirmGoToShop();
  void PSClearAllPetsPage();
  /// The page number texts; also gives the pages next to the one shown their slots and takes them
  /// from the pages gone far.
  void PSRefreshPetsPage();
  /// Gives the page at `index` the template's slots when it is still an empty shell.
  void PSBuildPage(int index);
  /// Makes the pages given slots on coming near empty shells again once they are further than
  /// kPagesKeptNear from `current`.
  void PSLetGoFarPages(int current);
  static bool SortByGet(PlayerPet*& a, PlayerPet*& b);
  static bool SortByRank(PlayerPet*& a, PlayerPet*& b);
  static bool SortByATK(PlayerPet*& a, PlayerPet*& b);
  static bool SortByHP(PlayerPet*& a, PlayerPet*& b);
  engine::ImageView* PSGetPanel() const { return storehousePanel; }
  engine::PageView* PSGetPageView() const { return petsPageView; }
  engine::ImageView* PSGetDropTarget(int slot) const { return dropTargets[slot]; }
  engine::ImageView* PSGetDragImage() const { return dragImage; }
  PetsSortType PSGetSortOrder() const { return sortOrder; }
  PetsUIState PSGetMode() const { return petsMode; }
  bool PSIsDragging() const { return dragging; }
  const std::vector<PlayerPet*>& PSGetSortedPets() const { return sortedPets; }

  // ---- PD: pet detail ----
  void InitPDData();
  void InitPetDataUI();
  void PDDestroy();
  /// Opens the detail panel of the storehouse's pet at `index`; the arrows then walk the storehouse.
  void PDShowPetDataByIndex(unsigned short index);
  /// Opens the detail panel of the pet in a slot of the team on the current page; the arrows then
  /// walk the team's slots.
  void PDShowPetDataByTeamIndex(unsigned short slot);
  void PDShowNextPetData(bool next);
  void PDShowNextTeamPetData(bool next);
  /// Fills and shows the panel: figure, rank, attack, HP, name, a row per skill its talents grant
  /// and a row per group of its other talents. A null pet changes nothing.
  void PDShowPetData(PlayerPet* pet);
  void UITouchEventPetData(engine::Ref* sender, engine::Widget::TouchEventType type);
  engine::ImageView* PDGetPanel() const { return petDataPanel; }
  engine::ListView* PDGetList() const { return petDataList; }
  /// The pet on show (or last shown), as the keep holds it now; null once it is gone.
  PlayerPet* PDGetCurrentPet() const;

  // ---- PL: level-up ----
  void InitLevelUI();
  void PLShow(bool show);
  void UITouchEventLevel(engine::Ref* sender, engine::Widget::TouchEventType type);
  void PLShowPetLevelUp(PlayerPet* pet);
  void PLShowPetLevelUpByIndex(unsigned short index);
  void PLShowPetAtkLevelUp(PlayerPet* pet);
  void PLShowPetHpLevelUp(PlayerPet* pet);
  engine::ImageView* PLGetPanel() const { return levelPanel; }

  // ---- CL: talent wash ----
  static constexpr int kTalentSlots = 10;
  void InitCLData();
  void InitCLUI();
  void CLDestroy();
  void CLShow(bool show);
  void UITouchEventCL(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UITouchEventTalent(engine::Ref* sender, engine::Widget::TouchEventType type);
  void CLShowPetCLData(PlayerPet* pet);
  /// The pet's talents in the ten slots (no more are walked): all selectable before its first
  /// re-roll, only the re-rollable one after it.
  void CLShowPetTalentData(PlayerPet* pet);
  void CLSelectTalent(unsigned char index);
  void CLClearSelectTalent();
  void CLRefreshWashMoney();
  /// The first re-roll of a pet asks through a notice; later ones re-roll at once.
  void CLShowWashTalentMsg();
  void CLConfirmWashTalent();
  void CLWashTalent(PropType pay);
  engine::ImageView* CLGetPanel() const { return washPanel; }
  unsigned char CLGetSelectedTalent() const { return selectedTalent; }

 protected:
  UIWaitTeam();

 private:
  friend class UIBase;

  /// What a team slot's figure shows: the pet's uid and kind; zeros for none.
  using SlotPet = std::pair<uint32_t, uint16_t>;
  static SlotPet ShownPet(const PlayerPet* pet);
  /// The team pages: a slot's touch handler, figure and stars per page and slot.
  void InitTeamPageUI();
  /// Shows the pet's figure and rank in a team slot, or nothing for none; the figure starts at a
  /// random frame with `anyFrame`, else at its first.
  void TMShowSlotPet(int team, int slot, const PlayerPet* pet, bool anyFrame);
  /// Fills a skill row whose widgets are named `prefix` + "SkillLvName", "PS", "SkillIconBM" and
  /// "E1BM" to "E4BM": the skill's level and title, its text with the level's value, its icon and
  /// one icon per decimal digit of its element code (at most four, none for 0).
  static void FillSkillRow(engine::Node* row, const std::string& prefix, uint16_t kind, uint16_t level);
  /// A talent's "Talent_Data" as a skill level: the fraction dropped, kept in 16 bits (values out
  /// of the 32-bit range count as 0).
  static uint16_t TalentLevel(float data);
  /// Pushes the notice of a notify row, its title filled with `titleNumber` where it asks for a
  /// number; its confirming button runs `confirm` (when there is one), the other button nothing.
  void PushTeamNotice(int notify, void (UIWaitTeam::*confirm)(), int titleNumber = 0);
  /// Finds each named button under `root` into its member and gives it `handler`.
  static void BindButtons(engine::Node* root, const engine::Widget::TouchCallback& handler,
                          std::initializer_list<std::pair<engine::Button**, const char*>> buttons);
  /// Appends a clone of the row template to the list; null when either is missing.
  static engine::ImageView* AppendRow(engine::ListView* list, const engine::ImageView* row);
  /// The current pet's index in the sorted pets as they are now; where it is not among them, the
  /// index last shown, kept inside the list.
  uint16_t PDCurrentStorehouseIndex() const;
  /// Sets one half of the level-up panel; its raise button is enabled only when the raise can be
  /// paid, and otherwise says what is lacking.
  void PLShowHalf(PlayerPet* pet, bool attack);

  // TM
  engine::Button* closeButton = nullptr;
  engine::PageView* teamPageView = nullptr;
  engine::Node* leaderRoot = nullptr;
  engine::Timeline* leaderTimeline = nullptr;
  std::array<std::array<engine::Timeline*, kSlots>, kTeams> teamRoleTimelines{};
  std::array<std::array<SlotPet, kSlots>, kTeams> teamSlotShown{};

  // TI
  engine::ImageView* infoPanel = nullptr;
  engine::Button* storehouseButton = nullptr;
  engine::ListView* infoList = nullptr;
  engine::ImageView* sumRowTemplate = nullptr;
  engine::ImageView* skillRowTemplate = nullptr;
  engine::ImageView* talentRowTemplate = nullptr;
  bool teamInfoShown = false;

  // PS
  engine::ImageView* storehousePanel = nullptr;
  engine::PageView* petsPageView = nullptr;
  engine::Layout* petsPageTemplate = nullptr;
  /// The template without its slots: the page of places no pet fills, until it is shown.
  engine::Layout* petsPageShell = nullptr;
  std::array<engine::ImageView*, kSlots> dropTargets{};
  engine::ImageView* dragImage = nullptr;
  engine::Button* buyButton = nullptr;
  engine::Button* teamButton = nullptr;
  engine::Button* deleteButton = nullptr;
  engine::Button* confirmDeleteButton = nullptr;
  engine::Button* sortButton = nullptr;
  bool petsBuilt = false;
  bool touching = false;
  float holdTimer = kHoldTime;
  bool dragging = false;
  PetsUIState petsMode = PetsUI_Edit;
  std::map<uint16_t, uint32_t> deleteSelection;
  bool buyPageShown = false;
  std::vector<PlayerPet*> sortedPets;
  PetsSortType sortOrder = PetsSort_Rank;
  bool storehouseSeen = false;
  engine::Vec2 touchStart;
  /// Shell pages that were given slots on coming near, by index.
  std::set<int> nearPages;

  // PD
  engine::ImageView* petDataPanel = nullptr;
  engine::Button* petDataClose = nullptr;
  engine::Button* petDataPrevious = nullptr;
  engine::Button* petDataNext = nullptr;
  engine::Button* petDataWash = nullptr;
  engine::Button* petDataLevelUp = nullptr;
  engine::ListView* petDataList = nullptr;
  engine::ImageView* nameRowTemplate = nullptr;
  engine::ImageView* petSkillRowTemplate = nullptr;
  engine::ImageView* petTalentRowTemplate = nullptr;
  bool petDataBuilt = false;
  /// The pet on show, held by its uid: the keep's records can be replaced under the panel.
  std::optional<uint32_t> currentPetUid;
  uint16_t currentStorehouseIndex = 0;
  uint16_t currentTeamSlot = 0;
  int32_t browsing = 0;

  // CL
  engine::ImageView* washPanel = nullptr;
  engine::Button* washClose = nullptr;
  engine::Button* washMoneyButton = nullptr;
  engine::Button* washDiamondButton = nullptr;
  engine::Button* washItemButton = nullptr;
  std::array<engine::ImageView*, kTalentSlots> talentSlots{};
  std::array<engine::Text*, kTalentSlots> talentLevels{};
  engine::ImageView* selectionBox = nullptr;
  bool washBuilt = false;
  unsigned char selectedTalent = 0;
  PropType payType = PROP_MONEY;

  // PL
  engine::ImageView* levelPanel = nullptr;
  engine::Button* levelClose = nullptr;
  engine::Button* levelAttackButton = nullptr;
  engine::Button* levelHpButton = nullptr;
  /// The raise buttons' own title, shown while a raise can be paid.
  std::string levelRaiseTitle;

  // DI
  engine::ImageView* deletePanel = nullptr;
  engine::ListView* deleteList = nullptr;
  engine::ImageView* deleteRowTemplate = nullptr;
  engine::Button* deleteOkButton = nullptr;
  bool deleteBuilt = false;
};
