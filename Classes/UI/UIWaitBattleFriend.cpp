/*
 * Lets the player pair one of their teams with a friend's pet and then starts the battle. InitUI
 * builds the widgets with Play disabled, and Show redraws changed teams and either lists stored
 * friends at once or starts a fetch. The fetch comes back through OnGetFBFriendData or a RunUI
 * command and leads to RefreshFriendsList, which fills the rows, selects row 0 and enables Play.
 * The rows, the support slots, the totals and Play share selectedFriend, an index that is looked
 * up again through ListedFriend at each use. Play commits the shown team and the support pet, and
 * playTaken then keeps late replies from changing the screen.
 */
#include "UI/UIWaitBattleFriend.h"

#include <cstdio>

#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/PetBaseData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyFBMgr.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/EmptyScene.h"
#include "UI/UIGameResult.h"
#include "UI/UIPetFigure.h"
#include "UI/UIWaitFriendPet.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr unsigned short kClickSound = 12;
constexpr unsigned short kPlaySound = 13;
// The message key whose text becomes the name shared by all the built-in friends.
constexpr uint16_t kDefaultFriendName = 2;
/// The support pet's slot on every page (and the tag of its touch).
constexpr int kSupportSlot = 4;
/// Where a pet's figure stands in its slot.
constexpr float kFigureX = 60.0f;
constexpr float kFigureY = 60.0f;
const char* const kIconSheet = "Combine/DemonIcon.plist";
const char* const kIconTexture = "Combine/DemonIcon.png";
const char* const kListView = "WaitLevelFTView";
const char* const kPetSlot = "WaitLevelFTDemon_Demon%d_P%d";
const char* const kRankStar = "WaitLevelFTDemon_Star%d_P%d";
// These are sprite-frame names, not file paths: SetMarker loads them as Plist textures, so their
// sheet must already be in the frame cache.
const char* const kMarkerOn = "Resources/UI/WaitLevel/FriendsTeam/team-01a.png";
const char* const kMarkerOff = "Resources/UI/WaitLevel/FriendsTeam/team-00.png";
const FriendRowList::RowWidgets kRow{"WaitLevelFTView_Name", "WaitLevelFTView_AtkNB", "WaitLevelFTView_HPNB",
                                     "WaitLevelFTView_Demon", "WaitLevelFTView_Demon_Star"};
// One string per built-in friend, each turned into a SupportPet. SetDefaultSupportPet takes its
// count from this array, so a new entry adds a friend without another change.
const char* const kDefaultPets[] = {"[1,30,20,[1277]]", "[2,30,20,[1317]]", "[3,30,20,[1357]]", "[4,30,20,[1397]]"};

MyFriendMgr* friendMgr() { return MySingleton<MyFriendMgr>::GetInstance(); }
MyPetKeep* petKeep() { return MySingleton<MyPetKeep>::GetInstance(); }

/// The figure of `kind` under `slot`, looped from frame 0 or from a random frame; its timeline, or
/// null when it could not be loaded.
engine::Timeline* AddFigure(engine::Node* slot, const PetBaseData* kind, bool randomStart) {
  engine::Node* root = nullptr;
  engine::Timeline* timeline = nullptr;
  if (!UIPetFigure::Add(slot, kind, root, timeline)) return nullptr;
  root->setPosition(kFigureX, kFigureY);
  // A figure can load without a timeline. It then stands still in the slot, and the caller gets
  // null just as it does for a failed load.
  if (timeline != nullptr) {
    const int duration = timeline->getDuration();
    // The duration test comes before the draw, so the remainder is never taken by zero and no
    // random number is used up when the start is fixed. With a duration of 60 and a draw of 130,
    // the loop starts at frame 10.
    timeline->playFrom(randomStart && duration > 0 ? NextRandom() % duration : 0, true);
  }
  return timeline;
}

// Null is accepted because no row may be marked yet, or the touched widget may not have been an
// image.
void SetMarker(engine::ImageView* marker, bool on) {
  if (marker != nullptr) marker->loadTexture(on ? kMarkerOn : kMarkerOff, engine::Widget::TextureResType::Plist);
}
}  // namespace

UIWaitBattleFriend* UIWaitBattleFriend::create() { return CreateScreen<UIWaitBattleFriend>(); }

void UIWaitBattleFriend::Install() {
  // A factory is handed over instead of a screen, so nothing is built until the factory is called.
  UIGameResult::SetBattleFriendFactory([]() -> UIBase* { return create(); });
}

bool UIWaitBattleFriend::RunUI(UIRunType command, void* a, void*) {
  switch (command) {
    case UIRun_Show:
      Show(CommandFlag(a, command));
      return true;
    // Both commands end the wait in the same way: even a fetch that brought nothing must lead to a
    // list with a selectable pet, since Play is first enabled there.
    case UIRun_RefreshFriendsList:
    case UIRun_StopLoading:
      RefreshFriendsList();
      return true;
    case UIRun_SetNextStage:
      // The flag is just kept here; it takes effect when Play is accepted.
      nextStage = CommandFlag(a, command);
      return true;
    default:
      return RefuseCommand(command);
  }
}

void UIWaitBattleFriend::InitData() {
  supportPetTimelines = {};
  // This points into one of the list's rows, so it is dropped along with them.
  selectedRowMarker = nullptr;
  selectedFriend = 0;
  nextStage = false;
  ForgetFriendRows();
}

void UIWaitBattleFriend::InitUI() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile(kIconSheet, kIconTexture);
  UIPetFigure::LoadShareSheet();
  frames->addSpriteFramesWithFile("Combine/WaitLevel_UI.plist", "Combine/WaitLevel_UI.png");
  engine::Layout* root = UIAddCsb("WaitLevelFT", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  closeButton = UISeekButton(root, "WaitLevelFT_Close");
  playButton = UISeekButton(root, "WaitLevelFT_Play");
  for (engine::Button* button : {closeButton, playButton})
    if (button != nullptr) button->setTouchCallback(onTouch);
  // Play waits for the first RefreshFriendsList, because a battle needs a support pet to hand
  // over.
  if (playButton != nullptr) playButton->setEnabled(false);
  InitTeamPageUI();
  // The list starts without rows; ShowFriendRows fills it once the friends are known.
  InitListData({}, root, kListView, "WaitLevelFTView_Panel1");
  UIAddLoading(closeButton, loadingPanel, loadingTimeline, UISeekListView(root, kListView));
}

// The format must take two integers, slot first and page second. kPetSlot with slot 5 and page 2
// gives "WaitLevelFTDemon_Demon5_P2". The buffer holds 63 characters, and a longer name would be
// cut and so match no widget.
std::string UIWaitBattleFriend::PageWidgetName(const char* format, int slot, int page) {
  char name[64];
  std::snprintf(name, sizeof name, format, slot, page);
  return name;
}

void UIWaitBattleFriend::InitTeamPageUI() {
  teamPages = UISeekPageView(GetRootWidget(), "WaitLevelFTDemon");
  if (teamPages == nullptr) return;
  teamPages->setPageTurnCallback([this](engine::Ref* sender, engine::PageView::EventType) { UIPageEvent(sender); });
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventTeamPet(sender, type); };
  for (int t = 0; t < kTeams; ++t) {
    engine::Widget* page = teamPages->getPage(static_cast<size_t>(t));
    // The bound is inclusive: 0 to 3 are the team's own pets and 4 is the support slot, which
    // needs the touch handler too.
    for (int m = 0; m <= kMembers; ++m) {
      engine::Widget* slot = engine::Widget::seek<engine::Widget>(page, PageWidgetName(kPetSlot, m + 1, t + 1));
      if (slot == nullptr) continue;
      slot->setTouchEnabled(true);
      slot->setTouchCallback(onTouch);
      // The tag is the 0-based member number, although the widget names count from 1.
      // UITouchEventTeamPet uses it to find the touched pet.
      slot->setTag(m);
      // The support slot gets its figure from ShowFriendPet once a friend is selected.
      if (m == kSupportSlot) continue;
      const PlayerPet* pet = petKeep()->GetTeamMember(static_cast<uint8_t>(t), static_cast<uint8_t>(m));
      if (pet == nullptr) continue;
      teamPetTimelines[t][m] = AddFigure(slot, pet->GetBase(), true);
      // Noting the UID here lets the ShowTeamPets call in Show leave this figure alone.
      drawnPets[t][m] = pet->GetUID();
      UIImageViewLoadTexture(page, PageWidgetName(kRankStar, m + 1, t + 1), UIPetFigure::RankStarFrame(pet->GetRank()));
    }
  }
  teamPages->setCurrentPageIndex(petKeep()->GetNowTeam());
}

// Compares the UID of each team slot with the one last drawn and rebuilds the slots that differ.
// If a slot drew pet 7 and now holds pet 9, the figure is replaced; if it is now empty, its UID
// counts as 0 and the figure is just removed.
void UIWaitBattleFriend::ShowTeamPets() {
  if (teamPages == nullptr) return;
  for (int t = 0; t < kTeams; ++t) {
    engine::Widget* page = teamPages->getPage(static_cast<size_t>(t));
    for (int m = 0; m < kMembers; ++m) {
      const PlayerPet* pet = petKeep()->GetTeamMember(static_cast<uint8_t>(t), static_cast<uint8_t>(m));
      const uint32_t uid = pet != nullptr ? pet->GetUID() : 0;
      if (uid == drawnPets[t][m]) continue;
      engine::Node* slot = engine::Widget::seekByName(page, PageWidgetName(kPetSlot, m + 1, t + 1));
      if (slot == nullptr) continue;
      slot->removeAllChildren();
      // The timeline belonged to the figure just removed, so the pointer must not outlive it, even
      // when no new figure follows.
      teamPetTimelines[t][m] = nullptr;
      // Stored before the null check, so that an emptied slot is remembered as 0 and not cleared
      // again on the next call.
      drawnPets[t][m] = uid;
      if (pet == nullptr) continue;
      // From frame 0: a redrawn figure takes nothing from the game's random draws.
      teamPetTimelines[t][m] = AddFigure(slot, pet->GetBase(), false);
      UIImageViewLoadTexture(page, PageWidgetName(kRankStar, m + 1, t + 1), UIPetFigure::RankStarFrame(pet->GetRank()));
    }
  }
}

// Falls back to team 0 when the layout has no page view, so the result can still be used as a team
// number.
int UIWaitBattleFriend::ShownPage() const { return teamPages != nullptr ? teamPages->getCurrentPageIndex() : 0; }

void UIWaitBattleFriend::Show(bool show) {
  if (!show) {
    PlayLoadingAnimation(false);
    setVisible(false);
    return;
  }
  // The teams are compared again at each opening, because the pets may have changed since the
  // pages were last drawn.
  ShowTeamPets();
  if (teamPages != nullptr) teamPages->setCurrentPageIndex(petKeep()->GetNowTeam());
  if (MySingleton<MyPlayerKeep>::GetInstance()->IsLocalPlayer() || IsFriendListFresh()) {
    RefreshFriendsList();
  } else {
    // The old rows are hidden during the fetch, so no friend can be picked from a list about to be
    // replaced.
    UISetVisible(GetRootWidget(), kListView, false);
    FetchFriends(this, kUIIndex, [this](const FBFriendMap& friends) { OnGetFBFriendData(friends); });
    PlayLoadingAnimation(true);
    ShowBaseData(ShownPage());  // the team's own, while no friend can be chosen
  }
  setVisible(true);
}

void UIWaitBattleFriend::OnGetFBFriendData(const FBFriendMap& friends) {
  // An empty answer still needs a playable list, so it goes straight to the stored friends or the
  // defaults.
  if (friends.empty()) {
    RefreshFriendsList();
    return;
  }
  // The Facebook friends are stored before the request for their game data, so they are in place
  // whenever the reply is handled. Nothing is drawn here; the rows follow with a refresh command.
  friendMgr()->SetFBFriendMap(friends);
  MySingleton<MyServiceMgr>::GetInstance()->GetFriendDataByFBFriendMap(friends);
}

void UIWaitBattleFriend::RefreshFriendsList() {
  // A reply arriving during the delay after Play would otherwise enable the button again and
  // replace the rows under a battle already committed.
  if (playTaken) return;
  PlayLoadingAnimation(false);
  if (playButton != nullptr) playButton->setEnabled(true);
  std::vector<GameFriendData> listed = ListedFriends();
  if (listed.empty()) {
    SetDefaultSupportPet();
    // The defaults have just replaced the stored map, so the list must be read again; the first
    // result is still empty.
    listed = ListedFriends();
  }
  // Cleared before the rows are rebuilt, since it points into an old one. SetListData sets it
  // again when it fills row 0.
  selectedRowMarker = nullptr;
  ShowFriendRows(listed);
  UISetVisible(GetRootWidget(), kListView, true);
  // SetListData has already marked row 0, so this brings the support slots and the totals into
  // line with it.
  ShowFriendPetByIndex(0);
  // The built-in friends are left out, or they would count towards the achievement.
  if (!friendMgr()->IsDefaultFriend()) CountFriends(listed.size());
}

void UIWaitBattleFriend::SetDefaultSupportPet() {
  const std::string& name = MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(kDefaultFriendName);
  GameFriendMap defaults;
  for (int i = 0; i < static_cast<int>(std::size(kDefaultPets)); ++i) {
    GameFriendData record;
    // The ids "0" to "3" are also the map keys, so they must differ for all the entries to be
    // kept.
    record.fbid = std::to_string(i);
    // Caps the name at 255 bytes; a shorter or empty one is taken whole.
    record.name = name.substr(0, 255);
    record.hp = 20;
    record.attack = 30;
    record.supportPet = SupportPet(kDefaultPets[i]);
    defaults.emplace(record.fbid, std::move(record));
  }
  friendMgr()->SetGameFriendMap(defaults);
  // The flag lives in the shared friend manager. It stops the count in RefreshFriendsList and
  // keeps the friends screen from listing these entries as real friends.
  friendMgr()->SetIsDefaultFriend(true);
}

// A row has two touch actions: the handler given to FillFriendRow opens the pet's popup, while the
// marker's own handler selects the friend.
void UIWaitBattleFriend::SetListData(engine::ImageView* row, const GameFriendData& item, unsigned short index) {
  FillFriendRow(row, item, index, kRow,
                [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventPet(sender, type); });
  engine::ImageView* marker = UISeekImageView(row, "WaitLevelFTView_D1");
  if (marker == nullptr) return;
  // Carries the list index to UITouchEventFriend, which has just the touched widget to go by.
  marker->setTag(index);
  marker->setTouchEnabled(true);
  marker->setTouchCallback(
      [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventFriend(sender, type); });
  SetMarker(marker, index == 0);
  if (index == 0) selectedRowMarker = marker;
}

void UIWaitBattleFriend::ShowFriendPetByIndex(uint16_t index) {
  // Set before ShowBaseData runs, because the totals are worked out from selectedFriend and not
  // from a parameter.
  selectedFriend = index;
  const GameFriendData* record = ListedFriend(index);
  if (record == nullptr) return;
  ShowFriendPet(&record->supportPet);
  ShowBaseData(ShownPage());
}

void UIWaitBattleFriend::ShowFriendPet(const SupportPet* pet) {
  if (teamPages == nullptr || pet == nullptr) return;
  // Each page has its own support slot, so the pet is drawn on all five and turning a page needs
  // no redraw.
  for (int t = 0; t < kTeams; ++t) {
    engine::Widget* page = teamPages->getPage(static_cast<size_t>(t));
    engine::Node* slot = engine::Widget::seekByName(page, PageWidgetName(kPetSlot, kSupportSlot + 1, t + 1));
    if (slot == nullptr) continue;
    slot->removeAllChildren();
    supportPetTimelines[t] = AddFigure(slot, pet->GetBase(), false);
    // Without base data there is no rank to read, so the star image is left unchanged.
    if (pet->GetBase() != nullptr)
      UIImageViewLoadTexture(page, PageWidgetName(kRankStar, kSupportSlot + 1, t + 1),
                             UIPetFigure::RankStarFrame(pet->GetBase()->rank));
  }
}

// Recomputes both totals from scratch, so it can be called after a page turn or a new selection
// alike. Two members with 100 and 50 attack, two empty slots and a friend's pet with 30 show 180.
void UIWaitBattleFriend::ShowBaseData(int team) {
  int attack = 0;
  int hp = 0;
  for (int m = 0; m < kMembers; ++m) {
    const PlayerPet* pet = petKeep()->GetTeamMember(static_cast<uint8_t>(team), static_cast<uint8_t>(m));
    if (pet == nullptr) continue;
    attack += pet->GetAttack();
    hp += pet->GetHp();
  }
  if (const GameFriendData* record = ListedFriend(selectedFriend)) {
    attack += record->supportPet.GetAttack();
    hp += record->supportPet.GetHp();
  }
  UITextSetStringWithNumber(GetRootWidget(), "WaitLevelFTDataBox_AtkNB", attack);
  UITextSetStringWithNumber(GetRootWidget(), "WaitLevelFTDataBox_HPNB", hp);
}

void UIWaitBattleFriend::PlayLoadingAnimation(bool play) { UIPlayLoading(loadingPanel, loadingTimeline, play); }

void UIWaitBattleFriend::SetEnabledAll(bool enabled) {
  if (teamPages != nullptr) teamPages->setEnabled(enabled);
  UISetEnable(GetRootWidget(), kListView, enabled);
  if (closeButton != nullptr) closeButton->setEnabled(enabled);
  if (playButton != nullptr) playButton->setEnabled(enabled);
}

void UIWaitBattleFriend::ChangeScene(float) {
  engine::Director::getInstance()->replaceScene(EmptyScene::CreateScene());
}

void UIWaitBattleFriend::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MyAudioMgr* audio = MySingleton<MyAudioMgr>::GetInstance();
  if (sender == closeButton) {
    Show(false);
    audio->PlayEffect(kClickSound, false);
    return;
  }
  // Further touches on Play are ignored once one was accepted, so the team is committed and the
  // scene change scheduled a single time.
  if (sender != playButton || playTaken) return;
  audio->RemoveBG();
  audio->PlayEffect(kPlaySound, false);
  const GameFriendData* record = ListedFriend(selectedFriend);
  if (record == nullptr) return;
  const int page = ShownPage();
  petKeep()->UseTeam(static_cast<uint8_t>(page));
  petKeep()->AddSupportPet(&record->supportPet);
  // Set before the delay starts, so that RefreshFriendsList already returns early while the battle
  // is pending.
  playTaken = true;
  // The stage advances here and not when the command arrives, so closing the screen without
  // playing leaves it where it was.
  if (nextStage) MySingleton<MyBattleMgr>::GetInstance()->SetNextStage();
  // The screen stays visible during the delay, so its controls are switched off to keep the choice
  // as committed.
  SetEnabledAll(false);
  scheduleOnce([this](float dt) { ChangeScene(dt); }, kChangeSceneDelay, "ChangeScene");
}

void UIWaitBattleFriend::UITouchEventFriend(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  // Checked before the narrowing cast: a tag of 65536 would otherwise become 0 and silently select
  // the first friend.
  if (tag < 0 || tag > UINT16_MAX) return;
  ShowFriendPetByIndex(static_cast<uint16_t>(tag));
  // The old marker goes off before the new one goes on. In this order, touching the row already
  // selected leaves it marked.
  SetMarker(selectedRowMarker, false);
  selectedRowMarker = dynamic_cast<engine::ImageView*>(sender);
  SetMarker(selectedRowMarker, true);
}

void UIWaitBattleFriend::UITouchEventPet(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  ShowFriendPetPopup(static_cast<engine::Node*>(sender)->getTag());
}

void UIWaitBattleFriend::UITouchEventTeamPet(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  // The popup must exist before a command can be sent to its UI index.
  if (!UIWaitFriendPet::Build()) return;
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  if (tag == kSupportSlot) {
    const GameFriendData* record = ListedFriend(selectedFriend);
    if (record == nullptr) return;
    // The command takes a non-const pointer and the record is const, so a copy is passed. It lives
    // only until this handler returns.
    SupportPet pet = record->supportPet;
    ui->RunUI(UIWaitFriendPet::kUIIndex, UIRun_ShowSupportPet, &pet);
  } else if (tag >= 0 && tag < kMembers) {
    PlayerPet* pet = petKeep()->GetTeamMember(static_cast<uint8_t>(ShownPage()), static_cast<uint8_t>(tag));
    ui->RunUI(UIWaitFriendPet::kUIIndex, UIRun_ShowPlayerPet, pet);
  }
}

void UIWaitBattleFriend::UIPageEvent(engine::Ref*) {
  const int page = ShownPage();
  // ShowBaseData narrows the team to uint8_t, so an index of -1 would turn into 255 without this
  // check.
  if (page >= 0 && page < kTeams) ShowBaseData(page);
}
