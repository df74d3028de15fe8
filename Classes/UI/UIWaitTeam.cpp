// The team screen's frame (TM): layout, leader figure, close button, the five team pages and tabs.
#include "UI/UIWaitTeam.h"

#include <string>

#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Data/PetBaseData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/MoveToolButtonData.h"
#include "UI/UIPetFigure.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

namespace {
// Show addresses both of its commands to this screen: the team refresh, sent on hiding, and the
// tool button move, sent on showing and hiding alike.
constexpr int kLobbyIndex = 7;
const char* const kTabOn = "Resources/UI/Share/ins00a.png";
const char* const kTabOff = "Resources/UI/Share/ins00.png";
/// The team screen's own pictures: the storehouse's empty place and new-pet badge, the sort
/// button's faces and the talent wash's empty slot.
const char* const kScreenSheet = "Combine/WaitTeam_UI.plist";
const char* const kScreenTexture = "Combine/WaitTeam_UI.png";
/// The level-up panel's materials.
const char* const kItemSheet = "Combine/ItemIcon.plist";
const char* const kItemTexture = "Combine/ItemIcon.png";

MyPetKeep* petKeep() { return MySingleton<MyPetKeep>::GetInstance(); }

/// "WaitTeamDemon_P" + (team + 1) + `middle` + (slot + 1): the names of a page's slot widgets.
std::string SlotName(const char* middle, int team, int slot) {
  // Indices count from 0 and widget names from 1: team 1, slot 2 with "Demon" gives
  // "WaitTeamDemon_P2Demon3".
  return "WaitTeamDemon_P" + std::to_string(team + 1) + middle + std::to_string(slot + 1);
}
}  // namespace

UIWaitTeam* UIWaitTeam::create() { return CreateScreen<UIWaitTeam>(); }

UIWaitTeam::UIWaitTeam() { scheduleUpdate(); }

UIWaitTeam::~UIWaitTeam() {
  unscheduleUpdate();
  PSDestroy();
  PDDestroy();
  CLDestroy();
  DIDestroy();
  // Each template holds a reference of its own that is given back once here; one that was never
  // set is still null and is skipped.
  for (engine::ImageView* row : {sumRowTemplate, skillRowTemplate, talentRowTemplate})
    if (row != nullptr) row->release();
}

void UIWaitTeam::update(float dt) { PSUpdate(dt); }

bool UIWaitTeam::RunUI(UIRunType command, void* a, void*) {
  if (command != UIRun_ShowDeleteInfo) return RefuseCommand(command);
  // The command counts as handled even when the map is null and the panel stays as it was.
  DIShowDeleteInfo(CommandArg<std::map<uint16_t, int>>(a, command));
  return true;
}

void UIWaitTeam::InitData() {
  InitPetsData();
  InitPDData();
  InitCLData();
  InitDIData();
}

void UIWaitTeam::InitUI() {
  // Frames are looked up by name in the cache, so the sheets are loaded before the layout and the
  // panels that draw from them.
  UIPetFigure::LoadShareSheet();
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile(kScreenSheet, kScreenTexture);
  frames->addSpriteFramesWithFile(kItemSheet, kItemTexture);
  engine::Layout* root = UIAddCsb("WaitTeam", this);
  engine::ImageView* leader = UISeekImageView(root, "WaitTeam_Leader");
  UIAddAniCsbAndPlay("WaitTeamAnim", leader);
  // Fills leaderRoot and leaderTimeline, each of which may stay null, so the scale and the looping
  // stand animation are guarded separately.
  UIAddRoleAniCsbWithRoot("Leader", "Leader_1", leader, leaderRoot, leaderTimeline);
  if (leaderRoot != nullptr) leaderRoot->setScale(kLeaderScale);
  if (leaderTimeline != nullptr) leaderTimeline->play("Stand", true);

  closeButton = UISeekButton(root, "WaitTeam_BMClose");
  if (closeButton != nullptr)
    closeButton->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });
  InitTeamPageUI();
  InitInfoUI();
  InitLevelUI();
  // Comes last because it reads the page from the view that InitTeamPageUI set up and fills the
  // panel that InitInfoUI found.
  TIShow(true);
}

void UIWaitTeam::InitTeamPageUI() {
  teamPageView = UISeekPageView(GetRootWidget(), "WaitTeam_Demon");
  if (teamPageView == nullptr) return;
  teamPageView->setPageTurnCallback(
      [this](engine::Ref* sender, engine::PageView::EventType type) { UIPageEvent(sender, type); });
  for (int team = 0; team < kTeams; ++team) {
    engine::Widget* page = teamPageView->getPage(static_cast<size_t>(team));
    for (int slot = 0; slot < kSlots; ++slot) {
      engine::ImageView* view = UISeekImageView(page, SlotName("Demon", team, slot));
      if (view == nullptr) continue;
      view->setTouchCallback(
          [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventTeamPet(sender, type); });
      // The tag carries only the slot; the touch handler takes the team from the page shown at
      // that moment.
      view->setTag(slot);
      // The figures do not move in step.
      TMShowSlotPet(team, slot, petKeep()->GetTeamMember(static_cast<uint8_t>(team), static_cast<uint8_t>(slot)), true);
    }
  }
  // The tabs read their index back from the view, so the turn to the active team has to precede
  // their redraw.
  teamPageView->setCurrentPageIndex(petKeep()->GetNowTeam());
  TMRefreshTeamPage();
}

void UIWaitTeam::TMRefreshTeamSlots() {
  for (int team = 0; team < kTeams; ++team)
    for (int slot = 0; slot < kSlots; ++slot) {
      const PlayerPet* pet = petKeep()->GetTeamMember(static_cast<uint8_t>(team), static_cast<uint8_t>(slot));
      // Leaving a matching slot alone lets its animation run on; a changed one is rebuilt and
      // starts at frame 0.
      if (ShownPet(pet) != teamSlotShown[team][slot]) TMShowSlotPet(team, slot, pet, false);
    }
}

UIWaitTeam::SlotPet UIWaitTeam::ShownPet(const PlayerPet* pet) {
  if (pet == nullptr) return {};
  // A pet without base data keeps its uid with kind 0, which still tells it from the empty slot's
  // pair of zeros unless its uid is 0 too.
  return {pet->GetUID(), pet->GetBase() != nullptr ? pet->GetBase()->GetKey() : uint16_t{0}};
}

void UIWaitTeam::TMShowSlotPet(int team, int slot, const PlayerPet* pet, bool anyFrame) {
  engine::Widget* page = teamPageView != nullptr ? teamPageView->getPage(static_cast<size_t>(team)) : nullptr;
  engine::ImageView* view = UISeekImageView(page, SlotName("Demon", team, slot));
  if (view == nullptr) return;
  // Recorded before anything is drawn, so a pet whose figure cannot be added is not tried again on
  // every refresh.
  teamSlotShown[team][slot] = ShownPet(pet);
  // A reference into the array: UIPetFigure::Add writes the new timeline straight into the slot's
  // entry.
  engine::Timeline*& timeline = teamRoleTimelines[team][slot];
  // The old timeline belongs to the figure removed next, so the entry is cleared first and stays
  // null for an empty slot.
  timeline = nullptr;
  view->removeAllChildren();
  // An empty slot shows no rank either.
  UISetVisible(page, SlotName("Star", team, slot), pet != nullptr);
  if (pet == nullptr) return;
  engine::Node* role = nullptr;
  if (UIPetFigure::Add(view, pet->GetBase(), role, timeline)) {
    role->setPosition(engine::Vec2(kSlotFigureX, kSlotFigureY));
    if (timeline != nullptr) {
      const int duration = timeline->getDuration();
      // The duration check also keeps the remainder from dividing by zero. With a duration of 40,
      // a random 95 starts the loop at frame 15.
      timeline->playRange(0, duration, anyFrame && duration > 0 ? static_cast<int>(NextRandom() % duration) : 0, true);
    }
  }
  UIImageViewLoadTexture(page, SlotName("Star", team, slot), UIPetFigure::RankStarFrame(pet->GetRank()));
}

uint8_t UIWaitTeam::TMGetCurrentPage() const {
  const int page = teamPageView != nullptr ? teamPageView->getCurrentPageIndex() : 0;
  // A negative index becomes page 0 before narrowing, since -1 would otherwise turn into 255.
  return static_cast<uint8_t>(page < 0 ? 0 : page);
}

void UIWaitTeam::UIPageEvent(engine::Ref*, engine::PageView::EventType) {
  const uint8_t page = TMGetCurrentPage();
  if (page >= kTeams) return;
  // The keep must switch first: the darkening below marks the members of the active team. The rows
  // are rebuilt only while visible, because TIShow rebuilds them on opening.
  petKeep()->UseTeam(page);
  TMRefreshTeamSlots();
  PSDarkenMemberPets();
  if (teamInfoShown) TIShowTeamData(page);
  TMRefreshTeamPage();
}

void UIWaitTeam::TMRefreshTeamPage() {
  const uint8_t current = TMGetCurrentPage();
  for (int tab = 0; tab < kTeams; ++tab)
    UIImageViewLoadTexture(GetRootWidget(), "WaitTeam_Team" + std::to_string(tab + 1),
                           tab == current ? kTabOn : kTabOff);
}

void UIWaitTeam::TMCloseAllChildrenUI() {
  if (infoPanel != nullptr) infoPanel->setVisible(false);
  if (storehousePanel != nullptr) storehousePanel->setVisible(false);
  teamInfoShown = false;
}

void UIWaitTeam::TMEnableTeamPage(bool enable) {
  if (teamPageView != nullptr) teamPageView->setEnabled(enable);
}

void UIWaitTeam::Show(bool show) {
  setVisible(show);
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  if (show) {
    // The page turns before the refreshes, as the tabs and the team info both take their team from
    // the page view.
    if (teamPageView != nullptr) teamPageView->setCurrentPageIndex(petKeep()->GetNowTeam());
    TMRefreshTeamSlots();
    TMRefreshTeamPage();
    PSRefreshAllPage();
    TIShow(true);
  } else {
    TMCloseAllChildrenUI();
    // A closed screen holds no release under way: the next opening turns its team pages again.
    if (petsMode == PetsUI_Delete) PSChangePetsUI(PetsUI_Edit);
    ui->RunUI(kLobbyIndex, UIRun_RefreshTeamMember, nullptr, nullptr);
    if (storehouseSeen) {
      petKeep()->ClearMapNew();
      storehouseSeen = false;
    }
  }
  // The data lives on the stack, so the pointer passed below is good only during that call.
  MoveToolButtonData move{kUIIndex, show};
  ui->RunUI(kLobbyIndex, UIRun_MoveToolButton, &move, nullptr);
}

void UIWaitTeam::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  // The null test matters on its own: closeButton may be null as well, and a null sender would
  // then match it.
  if (sender == nullptr || sender != closeButton) return;
  // The keep learns the team before the screen hides, because hiding has the lobby redraw its
  // members.
  petKeep()->UseTeam(TMGetCurrentPage());
  Show(false);
}

void UIWaitTeam::UITouchEventTeamPet(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  const int slot = static_cast<engine::Node*>(sender)->getTag();
  // The range check comes before the cast, which would turn a tag of -1 into slot 65535.
  if (slot >= 0 && slot < kSlots) PDShowPetDataByTeamIndex(static_cast<unsigned short>(slot));
}
