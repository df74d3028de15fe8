// The team screen's pet storehouse (PS): every owned pet, twenty to a page, in one of four orders.
// A pet held for 0.2 s can be dragged onto a slot of the team shown; the delete mode releases pets
// for upgrade materials; a last page sells twenty more places for diamonds; a tap opens the pet's
// detail panel.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "Base/MySingleton.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/PetBaseData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIPetFigure.h"
#include "UI/UISpendConfirm.h"
#include "UI/UIWaitTeam.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {
// Keeps two things in step: sortedPets, an ordered vector of pointers to the keep's pets, and page
// widgets whose icon tags are positions in it. PSRefreshAllPage rebuilds both and is needed after
// a change of order, pets or capacity. Icon touches enter through UITouchEventPets, which petsMode
// sends to dragging or to selecting for deletion; PSUpdate turns a long hold into a drag. Deleting
// and buying hand their action to PushTeamNotice. PSRefreshPetsPage fills the empty pages near the
// one on show and lets distant ones go.
constexpr int kLobbyIndex = 7;
constexpr int kDeleteNotice = 14;
constexpr int kBuyNotice = 17;
constexpr int kNoDiamondNotice = 6;
/// Message ids 3 to 6 name the four orders.
constexpr uint16_t kFirstSortMessage = 3;
// A new order needs a comparator in PSSortPetVec, a message id and two button pictures besides
// this count.
constexpr int kSortOrders = 4;
const char* const kIconSheet = "Combine/DemonIcon.plist";
const char* const kIconTexture = "Combine/DemonIcon.png";
const char* const kEmptySlot = "Resources/UI/WaitTeam/c-13.png";
const char* const kNewBadge = "Resources/UI/WaitTeam/c-14.png";
const char* const kNumberFont = "Font/DFFN_Y8.TTC";
constexpr float kNumberSize = 24.0f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kMemberDark(71, 71, 71);
const engine::Color3B kSelected(209, 155, 209);
/// Where the dragged figure stands from the finger.
const engine::Vec2 kDragOffset(10, 40);
constexpr float kDragScale = 0.75f;

MyPetKeep* petKeep() { return MySingleton<MyPetKeep>::GetInstance(); }

std::string Framed(const char* format, int number) {
  char name[96];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

/// The first three rules of every order: new pets first, newest first. `decided` is false when
/// neither pet is new and the order's own rule decides.
bool NewFirst(const PlayerPet* a, const PlayerPet* b, bool& decided) {
  const bool aNew = petKeep()->IsNewPet(a->GetUID());
  const bool bNew = petKeep()->IsNewPet(b->GetUID());
  decided = aNew || bNew;
  // Of two new pets with UIDs 12 and 9, 12 comes first. If only one is new, aNew is true exactly
  // when that one is a.
  if (aNew && bNew) return a->GetUID() > b->GetUID();
  return aNew;
}
}  // namespace

// Sets the resting state before any widget exists; PSShow builds the panel on first use because
// petsBuilt is false.
void UIWaitTeam::InitPetsData() {
  storehousePanel = nullptr;
  petsPageTemplate = nullptr;
  petsBuilt = false;
  touching = false;
  dragging = false;
  buyPageShown = false;
  holdTimer = kHoldTime;
  petsMode = PetsUI_Edit;
  sortOrder = PetsSort_Rank;
  storehouseSeen = false;
}

void UIWaitTeam::InitPetsUI() {
  // Set first, because PSRefreshAllPage, called at the end of this method, returns at once while
  // it is false.
  petsBuilt = true;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kIconSheet, kIconTexture);
  storehousePanel = UISeekImageView(GetRootWidget(), "WaitTeamDepot");
  auto handler = [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
    UITouchEventPetsOther(sender, type);
  };
  BindButtons(storehousePanel, handler,
              {{&teamButton, "WaitTeamDepot_Button2"},
               {&deleteButton, "WaitTeamDepot_Button1"},
               {&confirmDeleteButton, "WaitTeamDepot_Button3"},
               {&sortButton, "WaitTeamDepot_Button4"}});
  PSSetSortButton(sortOrder);
  petsPageView = UISeekPageView(storehousePanel, "WaitTeamDepot_PageView");
  if (petsPageView != nullptr)
    petsPageView->setPageTurnCallback(
        [this](engine::Ref* sender, engine::PageView::EventType type) { UIPageEventPets(sender, type); });
  if (engine::Layout* sample = UISeekLayout(petsPageView, "WaitTeamDepot_Panel1")) {
    // Cloned before PSRefreshAllPage runs, since that removes all pages, the sample among them.
    // The retain is matched by the release in PSDestroy.
    petsPageTemplate = static_cast<engine::Layout*>(sample->clone());
    petsPageTemplate->retain();
    // Every slot of a new page is empty until a pet is put in it.
    for (int slot = 1; slot <= kPetsPerPage; ++slot)
      if (engine::ImageView* icon = UISeekImageView(petsPageTemplate, Framed("WaitTeamDepot_Demo%d", slot)))
        icon->loadTexture(kEmptySlot, engine::Widget::TextureResType::Plist);
    // A copy of the page without its children. It holds the place of a page with no pets until
    // PSBuildPage fills it, which saves creating twenty icons for each.
    petsPageShell = static_cast<engine::Layout*>(petsPageTemplate->clone());
    petsPageShell->removeAllChildren();
    petsPageShell->retain();
  }
  for (int slot = 0; slot < kSlots; ++slot)
    dropTargets[slot] = UISeekImageView(storehousePanel, "WaitTeamDepot_Demon" + std::to_string(slot + 1));
  dragImage = UISeekImageView(storehousePanel, "WaitTeamDepot_DemonUP");
  if (dragImage != nullptr) dragImage->setVisible(false);
  PSRefreshAllPage();
  PSRefreshPetsPage();
}

// With the pointers cleared, a later PSRefreshAllPage returns early and does not clone a released
// page.
void UIWaitTeam::PSDestroy() {
  if (petsPageTemplate != nullptr) petsPageTemplate->release();
  petsPageTemplate = nullptr;
  if (petsPageShell != nullptr) petsPageShell->release();
  petsPageShell = nullptr;
}

// Each opening starts in edit mode, which also drops a selection left over from delete mode.
// Hiding returns before that and leaves the mode alone.
void UIWaitTeam::PSShow(bool show) {
  if (!petsBuilt) InitPetsUI();
  TMCloseAllChildrenUI();
  if (storehousePanel != nullptr) storehousePanel->setVisible(show);
  if (!show) return;
  storehouseSeen = true;
  PSChangePetsUI(PetsUI_Edit);
}

// The mode is read at each event, so switching it needs no new callbacks on the icons.
void UIWaitTeam::UITouchEventPets(engine::Ref* sender, engine::Widget::TouchEventType type) {
  auto* icon = dynamic_cast<engine::Widget*>(sender);
  if (icon == nullptr) return;
  if (petsMode == PetsUI_Edit)
    UITouchEventPetsWhenEdit(icon, type);
  else if (petsMode == PetsUI_Delete)
    UITouchEventPetsWhenDelete(icon, type);
}

// Began arms the hold, PSUpdate may turn it into a drag, and once dragging is set the same events
// mean something else. Cancelled is then the one that drops the pet on a slot; Ended only puts the
// figure away.
void UIWaitTeam::UITouchEventPetsWhenEdit(engine::Widget* icon, engine::Widget::TouchEventType type) {
  using Type = engine::Widget::TouchEventType;
  const auto tag = static_cast<uint16_t>(icon->getTag());
  const float scale = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRootScale();
  // Touch positions are divided by the root scale before the figure is placed: at 0.8, a touch at
  // (400, 200) plus the offset (10, 40) becomes (512.5, 300). A scale of 0 or less counts as 1.
  const float toRoot = scale > 0.0f ? 1.0f / scale : 1.0f;
  if (dragging) {
    if (type == Type::Moved) {
      if (dragImage != nullptr) dragImage->setPosition((icon->getTouchMovePosition() + kDragOffset) * toRoot);
    } else if (type == Type::Ended) {
      PSTouchPet(false);
    } else if (type == Type::Cancelled) {
      const int slot = PSDetectDropInTeamMember(icon);
      if (slot != -1) {
        PSReplaceMember(tag, static_cast<unsigned short>(slot));
        MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kDropSound, false);
      }
      PSTouchPet(false);
    }
    return;
  }
  switch (type) {
    case Type::Began: {
      // PSUpdate has no icon at hand and finds the pet to draw through this index.
      currentStorehouseIndex = tag;
      const PlayerPet* pet = PSGetPlayerPetFromSortPetVec(tag);
      const uint8_t team = TMGetCurrentPage();
      for (uint8_t slot = 0; slot < kSlots; ++slot) {
        const PlayerPet* member = petKeep()->GetTeamMember(team, slot);
        // A pet already in this team cannot be dragged: returning here leaves the hold unarmed,
        // while Ended still opens its details.
        if (pet != nullptr && member != nullptr && member->GetUID() == pet->GetUID()) return;
      }
      PSTouchPet(true);
      touchStart = icon->getTouchBeganPosition();
      if (dragImage != nullptr) dragImage->setPosition((touchStart + kDragOffset) * toRoot);
      break;
    }
    case Type::Moved: {
      const engine::Vec2& at = icon->getTouchMovePosition();
      // A finger that strays beyond kHoldSlack on either axis is no longer holding still, so no
      // drag may begin from this touch.
      if (std::abs(at.x - touchStart.x) > kHoldSlack || std::abs(at.y - touchStart.y) > kHoldSlack)
        PSTouchPet(false);
      break;
    }
    case Type::Ended:
      PSTouchPet(false);
      // Reached only when dragging is false, so the end of a drag never opens the detail panel.
      PDShowPetDataByIndex(tag);
      break;
    case Type::Cancelled:
      PSTouchPet(false);
      break;
  }
}

// dt is in seconds, like kHoldTime: at 60 calls a second, a hold of 0.2 s takes about twelve.
// Nothing is done without an armed touch or once the drag has begun.
void UIWaitTeam::PSUpdate(float dt) {
  if (!touching || dragging) return;
  holdTimer -= dt;
  if (holdTimer > 0.0f) return;
  if (dragImage != nullptr) {
    dragImage->setVisible(true);
    dragImage->removeAllChildren();
    if (const PlayerPet* pet = PSGetPlayerPetFromSortPetVec(currentStorehouseIndex))
      UIPetFigure::AddLooped(dragImage, pet->GetBase());
    dragImage->setScale(kDragScale);
  }
  // The page view must not turn under the finger that drags the pet; PSTouchPet(false) enables it
  // again.
  if (petsPageView != nullptr) petsPageView->setTouchEnabled(false);
  dragging = true;
}

// A call that changes nothing returns early, so ending a touch that was never armed has no effect.
// Ending an armed one undoes what PSUpdate did: figure hidden, paging on, timer full, drag over.
void UIWaitTeam::PSTouchPet(bool touch) {
  if (touch == touching) return;
  touching = touch;
  if (touch) return;
  if (dragImage != nullptr) dragImage->setVisible(false);
  if (petsPageView != nullptr) petsPageView->setTouchEnabled(true);
  holdTimer = kHoldTime;
  dragging = false;
}

// Slots are tested in ascending order, so the lower one wins where targets overlap; -1 means none
// was hit.
int UIWaitTeam::PSDetectDropInTeamMember(const engine::Widget* icon) const {
  const engine::Vec2& at = icon->getTouchEndPosition();
  for (int slot = 0; slot < kSlots; ++slot)
    if (dropTargets[slot] != nullptr && dropTargets[slot]->hitsInside(at)) return slot;
  return -1;
}

// The keep is changed first, and the two refreshes follow so that they draw the new state. The
// index is a position in sortedPets.
void UIWaitTeam::PSReplaceMember(unsigned short index, unsigned short slot) {
  const PlayerPet* pet = PSGetPlayerPetFromSortPetVec(index);
  if (pet == nullptr || slot >= kSlots) return;
  const uint8_t team = TMGetCurrentPage();
  if (team >= kTeams) return;
  petKeep()->SetTeamMember(team, static_cast<uint8_t>(slot), pet->GetUID());
  // The slot shows what the keep now holds there: the pet, or the one it kept on a refusal.
  TMRefreshTeamSlots();
  PSDarkenMemberPets();
}

void UIWaitTeam::UITouchEventPetsWhenDelete(engine::Widget* icon, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  const auto index = static_cast<uint16_t>(icon->getTag());
  // The result of erase tells whether the pet was selected, so one call both tests and deselects;
  // a second tap therefore takes the pet out again.
  if (deleteSelection.erase(index) != 0) {
    icon->setColor(kWhite);
    return;
  }
  const PlayerPet* pet = PSGetPlayerPetFromSortPetVec(index);
  if (pet == nullptr) return;
  // Position and UID are stored together, and the keep's Delete later receives the whole map.
  deleteSelection[index] = pet->GetUID();
  icon->setColor(kSelected);
}

void UIWaitTeam::UITouchEventPetsOther(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == buyButton) {
    PSShowBuyStorehouseMsg();
  } else if (sender == teamButton) {
    petKeep()->UseTeam(TMGetCurrentPage());
    TMRefreshTeamSlots();
    TIShow(true);
  } else if (sender == deleteButton) {
    PSChangePetsUI(PetsUI_Delete);
  } else if (sender == confirmDeleteButton) {
    PSShowDeleteMsg();
  } else if (sender == sortButton) {
    PSChangeSort();
  }
}

void UIWaitTeam::UIPageEventPets(engine::Ref*, engine::PageView::EventType) { PSRefreshPetsPage(); }

// buyButton points into a removed page and nearPages holds numbers of pages that are gone, so both
// are reset with the pages.
void UIWaitTeam::PSClearAllPetsPage() {
  if (petsPageView != nullptr) petsPageView->removeAllPages();
  buyPageShown = false;
  buyButton = nullptr;
  nearPages.clear();
}

// The page counter is not updated here; callers follow up with PSRefreshPetsPage, directly or
// through PSChangePetsUI.
void UIWaitTeam::PSRefreshAllPage() {
  if (!petsBuilt || petsPageView == nullptr || petsPageTemplate == nullptr || petsPageShell == nullptr) return;
  const int shownPage = petsPageView->getCurrentPageIndex();
  PSClearAllPetsPage();
  const uint16_t capacity = petKeep()->GetMax();
  // Rounds up: 40 places make 39 / 20 + 1 = 2 pages, and 41 make 3.
  uint16_t pages = static_cast<uint16_t>((capacity - 1) / kPetsPerPage + 1);
  if (pages == 0) pages = 1;
  PSRetrieveSortPetVec();
  // Pets beyond the capacity are left out, which also keeps the page number below within the pages
  // created.
  const size_t shown = std::min<size_t>(sortedPets.size(), capacity);
  // The pages of pets and the first two; those around a page kept on show are given theirs below.
  const size_t built = std::max<size_t>((shown + kPetsPerPage - 1) / kPetsPerPage, 2);
  std::vector<engine::Widget*> added;
  // With 45 pets and 100 places there are five pages: three full clones and two shells.
  for (uint16_t i = 0; i < pages; ++i) added.push_back(i < built ? petsPageTemplate->clone() : petsPageShell->clone());
  petsPageView->addPages(added);
  PSAddBuyStorehousePage(true);
  const std::vector<engine::Widget*> all = petsPageView->getPages();
  for (size_t i = 0; i < shown; ++i) {
    const auto page = static_cast<uint16_t>(i / kPetsPerPage);
    PSSetPetsDataToPage(all[page], page, static_cast<uint16_t>(i % kPetsPerPage), sortedPets[i]);
  }
  // The player stays on the page they were on, as long as it is still there.
  if (shownPage > 0 && static_cast<size_t>(shownPage) < petsPageView->getPageCount()) {
    petsPageView->setCurrentPageIndex(shownPage);
    for (int page = shownPage - 1; page <= shownPage + 1; ++page) PSBuildPage(page);
  }
  PSDarkenMemberPets();
}

// Fills a shell with copies of the template's children. A page that already has children is
// skipped, so pages with pets are never doubled. Callers check petsPageView first.
void UIWaitTeam::PSBuildPage(int index) {
  engine::Widget* page = index >= 0 ? petsPageView->getPage(static_cast<size_t>(index)) : nullptr;
  if (page == nullptr || !page->getChildren().empty() || petsPageTemplate == nullptr) return;
  for (engine::Node* child : petsPageTemplate->getChildren())
    if (auto* widget = dynamic_cast<engine::Widget*>(child)) page->addChild(widget->clone());
  page->forceLayout();
  // Only pages filled here are recorded, which keeps PSLetGoFarPages from emptying a page that
  // holds pets.
  nearPages.insert(index);
}

void UIWaitTeam::PSLetGoFarPages(int current) {
  for (auto at = nearPages.begin(); at != nearPages.end();) {
    if (std::abs(*at - current) <= kPagesKeptNear) {
      ++at;
      continue;
    }
    if (engine::Widget* page = petsPageView->getPage(static_cast<size_t>(*at))) page->removeAllChildren();
    // erase invalidates the iterator and returns the next one, which is why the loop header has no
    // increment.
    at = nearPages.erase(at);
  }
}

// The pointers come from the keep's map, so this has to run again after pets are deleted.
void UIWaitTeam::PSRetrieveSortPetVec() {
  sortedPets.clear();
  for (const auto& [uid, pet] : petKeep()->GetMap()) sortedPets.push_back(pet);
  PSSortPetVec();
}

void UIWaitTeam::PSSortPetVec() {
  // Indexed by sortOrder, so the entries must stay in the order of the PetsSortType values.
  static bool (*const orders[kSortOrders])(PlayerPet*&, PlayerPet*&) = {&SortByGet, &SortByRank, &SortByATK,
                                                                         &SortByHP};
  if (sortOrder < 0 || sortOrder >= kSortOrders) return;
  std::sort(sortedPets.begin(), sortedPets.end(), orders[sortOrder]);
}

// Pets that are not new follow by ascending UID, the reverse of the order among new ones.
bool UIWaitTeam::SortByGet(PlayerPet*& a, PlayerPet*& b) {
  bool decided = false;
  const bool first = NewFirst(a, b, decided);
  return decided ? first : a->GetUID() < b->GetUID();
}

// Equal ranks fall back to the higher UID, so the result does not vary from one sort to the next.
bool UIWaitTeam::SortByRank(PlayerPet*& a, PlayerPet*& b) {
  bool decided = false;
  const bool first = NewFirst(a, b, decided);
  if (decided) return first;
  if (a->GetRank() != b->GetRank()) return a->GetRank() > b->GetRank();
  return a->GetUID() > b->GetUID();
}

// Pets with equal attack compare as equivalent, and std::sort promises no particular order among
// them.
bool UIWaitTeam::SortByATK(PlayerPet*& a, PlayerPet*& b) {
  bool decided = false;
  const bool first = NewFirst(a, b, decided);
  return decided ? first : a->GetAttack() > b->GetAttack();
}

bool UIWaitTeam::SortByHP(PlayerPet*& a, PlayerPet*& b) {
  bool decided = false;
  const bool first = NewFirst(a, b, decided);
  return decided ? first : a->GetHp() > b->GetHp();
}

// Steps through 0, 1, 2, 3 and back to 0. The pages are rebuilt because both the icon tags and the
// figure drawn on each icon depend on the order.
void UIWaitTeam::PSChangeSort() {
  sortOrder = static_cast<PetsSortType>((sortOrder + 1) % kSortOrders);
  PSSetSortButton(sortOrder);
  PSRefreshAllPage();
  PSRefreshPetsPage();
}

void UIWaitTeam::PSSetSortButton(PetsSortType order) {
  if (sortButton == nullptr) return;
  sortButton->loadTextures(Framed("Resources/UI/WaitTeam/c-add-18-%d.png", order),
                           Framed("Resources/UI/WaitTeam/c-add-18-%da.png", order), "",
                           engine::Widget::TextureResType::Plist);
  // The message id is the order plus 3, so order 2 asks for message 5.
  UITextSetString(sortButton, "WaitTeamDepot_Text4",
                  MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(static_cast<uint16_t>(order + kFirstSortMessage)));
}

PlayerPet* UIWaitTeam::PSGetPlayerPetFromSortPetVec(unsigned short index) const {
  return index < sortedPets.size() ? sortedPets[index] : nullptr;
}

// Positions count from 0 but widget names from 1: position 45 is the widget numbered 6 on page
// index 2.
engine::ImageView* UIWaitTeam::PSGetPetBlock(unsigned short index) const {
  if (petsPageView == nullptr) return nullptr;
  const size_t page = index / kPetsPerPage;
  if (page >= petsPageView->getPageCount()) return nullptr;
  return UISeekImageView(petsPageView->getPage(page), Framed("WaitTeamDepot_Demo%d", index % kPetsPerPage + 1));
}

// Badge, stars and number are added without removing earlier ones, so the page should be a fresh
// clone, as it is in PSRefreshAllPage.
void UIWaitTeam::PSSetPetsDataToPage(engine::Widget* page, unsigned short pageIndex, unsigned short slot,
                                     PlayerPet* pet) {
  engine::ImageView* icon = UISeekImageView(page, Framed("WaitTeamDepot_Demo%d", slot + 1));
  if (icon == nullptr) return;
  if (pet == nullptr) {
    icon->loadTexture(kEmptySlot, engine::Widget::TextureResType::Plist);
    return;
  }
  icon->setTouchEnabled(true);
  icon->setTouchCallback(
      [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventPets(sender, type); });
  // The tag is the position in sortedPets, page 2 and slot 5 giving 45, and the touch handlers
  // find the pet by it.
  icon->setTag(pageIndex * kPetsPerPage + slot);
  if (petKeep()->IsNewPet(pet->GetUID())) {
    engine::ImageView* badge = engine::ImageView::create(kNewBadge, engine::Widget::TextureResType::Plist);
    badge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    badge->setPosition(engine::Vec2(61, 79));
    icon->addChild(badge);
  }
  const PetBaseData* kind = pet->GetBase();
  if (kind != nullptr) icon->loadTexture(kind->icon, engine::Widget::TextureResType::Plist);
  const float middle = icon->getContentSize().width / 2;
  // The overlay follows the order: stars when sorted by acquisition or rank, otherwise the very
  // number being sorted by.
  if (sortOrder == PetsSort_Get || sortOrder == PetsSort_Rank) {
    engine::ImageView* stars =
        engine::ImageView::create(UIPetFigure::RankStarFrame(pet->GetRank()), engine::Widget::TextureResType::Plist);
    stars->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    stars->setPosition(engine::Vec2(middle, 16));
    icon->addChild(stars);
  } else if (sortOrder == PetsSort_Attack || sortOrder == PetsSort_Hp) {
    const bool attack = sortOrder == PetsSort_Attack;
    engine::Text* number = engine::Text::create(std::to_string(attack ? pet->GetAttack() : pet->GetHp()), kNumberFont,
                                                kNumberSize);
    number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    number->setPosition(engine::Vec2(middle, 21));
    number->setTextColor(attack ? engine::Color4B(192, 192, 192, 255) : engine::Color4B(174, 49, 45, 255));
    number->enableOutline(attack ? engine::Color4B(0, 0, 0, 255) : engine::Color4B(255, 255, 255, 255), 2);
    icon->addChild(number);
  }
}

void UIWaitTeam::PSDarkenMemberPets() {
  if (!petsBuilt || petsPageView == nullptr) return;
  const bool deleting = petsMode == PetsUI_Delete;
  const std::vector<engine::Widget*> pages = petsPageView->getPages();
  for (uint16_t i = 0; i < petKeep()->GetNumber(); ++i) {
    const PlayerPet* pet = PSGetPlayerPetFromSortPetVec(i);
    const size_t page = i / kPetsPerPage;
    engine::ImageView* icon =
        page < pages.size() ? UISeekImageView(pages[page], Framed("WaitTeamDepot_Demo%d", i % kPetsPerPage + 1)) : nullptr;
    if (pet == nullptr || icon == nullptr) continue;
    // In delete mode pets in use are dark and disabled, so they cannot be picked. In edit mode
    // team members are dark but keep their touches, as a tap still opens their details.
    const bool marked = deleting ? pet->IsUsing() : pet->IsInTeam();
    icon->setColor(marked ? kMemberDark : kWhite);
    icon->setEnabled(!deleting || !marked);
  }
}

// Every change of mode starts with an empty selection; PSDarkenMemberPets then recolours the
// icons, which takes off the selection tint.
void UIWaitTeam::PSChangePetsUI(PetsUIState mode) {
  petsMode = mode;
  const bool deleting = mode == PetsUI_Delete;
  deleteSelection.clear();
  PSAddBuyStorehousePage(!deleting);
  TMEnableTeamPage(!deleting);
  for (engine::Button* button : {deleteButton, sortButton, teamButton})
    if (button != nullptr) button->setVisible(!deleting);
  if (confirmDeleteButton != nullptr) confirmDeleteButton->setVisible(deleting);
  PSDarkenMemberPets();
  // Comes after the buy page has been added or removed, because the page count on show may have
  // changed.
  PSRefreshPetsPage();
}

// A null confirm becomes an action that does nothing. Otherwise the action captures this, so the
// screen must still exist when it runs.
void UIWaitTeam::PushTeamNotice(int notify, void (UIWaitTeam::*confirm)(), int titleNumber) {
  std::function<void()> yes = [] {};
  if (confirm != nullptr) yes = [this, confirm] { (this->*confirm)(); };
  UISpendConfirm::Ask(notify, this, {titleNumber}, {}, std::move(yes));
}

// With nothing selected there is nothing to confirm, and the button simply leaves delete mode.
void UIWaitTeam::PSShowDeleteMsg() {
  if (deleteSelection.empty()) {
    PSChangePetsUI(PetsUI_Edit);
    return;
  }
  PushTeamNotice(kDeleteNotice, &UIWaitTeam::PSConfirmDeletePets);
}

// The deletion comes first because PSChangePetsUI clears the selection it works from.
void UIWaitTeam::PSConfirmDeletePets() {
  PSDeletePets();
  PSChangePetsUI(PetsUI_Edit);
}

void UIWaitTeam::PSDeletePets() {
  if (!deleteSelection.empty()) {
    // From here until PSRefreshAllPage has rebuilt sortedPets, its pointers to the deleted pets
    // must not be used.
    petKeep()->Delete(deleteSelection);
    PSRefreshAllPage();
  }
  deleteSelection.clear();
}

// The price goes by the capacity before the purchase: 30 at 20 places, 90 at 40 and 150 at any
// other.
uint16_t UIWaitTeam::PSCalcStorehouseCost() const {
  switch (petKeep()->GetMax()) {
    case 20:
      return 30;
    case 40:
      return 90;
    default:
      return 150;
  }
}

// buyPageShown keeps a repeated call from adding a second buy page or from taking a page of pets
// off the end.
void UIWaitTeam::PSAddBuyStorehousePage(bool add) {
  if (petsPageView == nullptr || petsPageTemplate == nullptr) return;
  if (add && !buyPageShown && PSCanBuyPlaces()) {
    engine::Widget* page = petsPageTemplate->clone();
    petsPageView->addPage(page);
    UISetVisible(page, "WaitTeamDepot_DemoBox", false);
    buyButton = UISeekButton(page, "WaitTeamDepot_BuyButton");
    if (buyButton != nullptr) {
      buyButton->setTouchCallback(
          [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventPetsOther(sender, type); });
      buyButton->setVisible(true);
      buyButton->setTitleText(std::to_string(PSCalcStorehouseCost()));
    }
    buyPageShown = true;
  } else if (!add && buyPageShown) {
    petsPageView->removePageAtIndex(petsPageView->getPageCount() - 1);
    buyButton = nullptr;
    buyPageShown = false;
  }
}

void UIWaitTeam::PSShowBuyStorehouseMsg() {
  PushTeamNotice(kBuyNotice, &UIWaitTeam::PSConfirmBuyStorehouse, PSCalcStorehouseCost());
}

// All the places of a purchase must fit under kMaxPlaces; a part of them is not sold.
bool UIWaitTeam::PSCanBuyPlaces() const { return petKeep()->GetMax() + kPlacesPerPurchase <= kMaxPlaces; }

void UIWaitTeam::PSConfirmBuyStorehouse() {
  // A notice answered after another purchase may ask for places that no longer fit: not sold.
  if (!PSCanBuyPlaces()) {
    PSAddBuyStorehousePage(false);
    PSRefreshPetsPage();
    return;
  }
  // Worked out again from the present capacity, which may have changed since the notice was put
  // up.
  const int cost = PSCalcStorehouseCost();
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  // The diamonds are taken first; the places come only with a charge that went through, and a
  // capacity the keep refuses to raise gives the diamonds back.
  if (player->AddDiamondCheck(-cost) && player->AddDiamond(-cost)) {
    if (!petKeep()->AddMax(kPlacesPerPurchase)) player->AddDiamond(cost);
    // Runs after a refund as well as after a successful raise.
    player->SaveAfter(*petKeep());
    PSRefreshAllPage();
    PSRefreshPetsPage();
    return;
  }
  // Reached only when the check or the charge failed, so no places have been added.
  PushTeamNotice(kNoDiamondNotice, &UIWaitTeam::PSConfirmGoToShop);
}

void UIWaitTeam::PSConfirmGoToShop() {
  // RunUI receives the address of this local, which is valid only until the method returns.
  bool open = true;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kLobbyIndex, UIRun_ShowWaitShop, &open, nullptr);
}

void UIWaitTeam::PSRefreshPetsPage() {
  if (petsPageView == nullptr) return;
  const int current = std::max(petsPageView->getCurrentPageIndex(), 0);
  // A swipe shows the neighbours while it moves.
  for (int page = current - 1; page <= current + 1; ++page) PSBuildPage(page);
  // Comes after the neighbours are built, and frees only pages farther than kPagesKeptNear from
  // the current one.
  PSLetGoFarPages(current);
  const int count = static_cast<int>(petsPageView->getPageCount());
  // The number counts from 1 and never exceeds the count: index 2 of five pages reads 3 and 5.
  const int shown = current + 1 < count ? current + 1 : count;
  UITextSetStringWithNumber(storehousePanel, "WaitTeamDepot_NewPanel", shown);
  UITextSetStringWithNumber(storehousePanel, "WaitTeamDepot_MaxPanel", count);
}
