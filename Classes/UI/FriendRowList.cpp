/*
 * Supplies a friend list screen with its data, row contents and pet popup. A row carries only its
 * index; ShowFriendRows stores the friends' ids in list order, and ListedFriend turns an index
 * back into the manager's current record. Rows must therefore be numbered in the order of the list
 * last given to ShowFriendRows. Fetch answers are checked against the manager's fetch state before
 * they reach the screen.
 */
#include "UI/FriendRowList.h"

#include "Base/DateStamp.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/PetBaseData.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/OneyAchieveKeep.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIBase.h"
#include "UI/UIPetFigure.h"
#include "UI/UIWaitFriendPet.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr uint16_t kFriendAchievement = 4;

MyFriendMgr* friendMgr() { return MySingleton<MyFriendMgr>::GetInstance(); }

long NowSeconds() { return static_cast<long>(GetClockTime()); }
}  // namespace

// Looks the id up anew on each call, so a friend who has left the map since the rows were built
// gives null. The pointer leads into the manager's map and must not be kept across changes to it.
const GameFriendData* FriendRowList::ListedFriend(uint16_t index) const {
  if (index >= rowFriends.size()) return nullptr;
  const GameFriendMap& friends = friendMgr()->GetGameFriendMap();
  const auto found = friends.find(rowFriends[index]);
  return found != friends.end() ? &found->second : nullptr;
}

std::vector<GameFriendData> FriendRowList::ListedFriends() {
  // A friend's pet is peer input: a record whose text did not hold a sound pet is not listed.
  std::vector<GameFriendData> listed;
  for (const auto& [fbid, record] : friendMgr()->GetGameFriendMap())
    if (record.supportPet.IsValid()) listed.push_back(record);
  return listed;
}

// An age of exactly kFriendListLife still counts as fresh.
bool FriendRowList::IsFriendListFresh() { return NowSeconds() - friendMgr()->GetLastReqFriendTime() <= kFriendListLife; }

void FriendRowList::FetchFriends(engine::Ref* screen, int uiIndex, MyFBMgr::FriendsCallback done) {
  const long now = NowSeconds();
  friendMgr()->StartFriendFetch();
  // Read after StartFriendFetch so that the number belongs to this fetch; the answer carries its
  // own copy to be tested when it arrives.
  const uint32_t fetch = friendMgr()->GetFriendFetch();
  friendMgr()->SetLastReqFriendUIIdx(uiIndex);
  auto answer = [fetch, done = std::move(done)](const FBFriendMap& friends) {
    if (friendMgr()->IsFriendFetchLive(fetch)) {
      done(friends);
      return;
    }
    // The built-in helpers (or a restart) took the list's place meanwhile: this answer is too late.
    MySingleton<MyDebug>::GetInstance()->Log(LOG_FRIEND, "Friends of a fetch given up are dropped");
  };
  MySingleton<MyFBMgr>::GetInstance()->FBGetFriends(std::move(answer), screen, uiIndex);
  // Stores the time taken at the start, so the list's age counts from the request and not from its
  // answer.
  friendMgr()->SetLastReqFriendTime(now);
}

void FriendRowList::CountFriends(size_t listed) {
  MyAchieveKeep* achievements = MySingleton<MyAchieveKeep>::GetInstance();
  const OneyAchieveKeep* record = achievements->GetData(kFriendAchievement);
  if (record == nullptr || record->counter == nullptr || !record->counter->IsInt()) return;
  // Both counts are cut to 16 bits before subtracting as int, so the difference can be negative.
  // With 12 listed and a counter of 9, 3 is added; with 5 listed nothing is, so losing friends
  // does not lower the achievement.
  const int difference = static_cast<int>(static_cast<uint16_t>(listed)) -
                         static_cast<int>(static_cast<uint16_t>(record->counter->GetInt()));
  if (difference > 0) achievements->AddValue(kFriendAchievement, difference);
}

void FriendRowList::ShowFriendRows(const std::vector<GameFriendData>& listed) {
  // The ids are replaced before the refresh, so an index given to a row can be resolved as soon as
  // the row exists.
  rowFriends.clear();
  for (const GameFriendData& record : listed) rowFriends.push_back(record.fbid);
  RefreshListData(listed);
}

void FriendRowList::FillFriendRow(engine::ImageView* row, const GameFriendData& item, unsigned short index,
                                  const RowWidgets& widgets, engine::Widget::TouchCallback onPet) {
  const SupportPet& pet = item.supportPet;
  const PetBaseData* kind = pet.GetBase();
  UIBase::UITextSetString(row, widgets.name, item.name);
  UIBase::UITextSetStringWithNumber(row, widgets.attack, pet.GetAttack());
  UIBase::UITextSetStringWithNumber(row, widgets.hp, pet.GetHp());
  // The icon and the star both come from the base record, so without one only the texts are
  // filled.
  if (kind == nullptr) return;
  if (engine::ImageView* icon = UIBase::UIImageViewLoadTexture(row, widgets.icon, kind->icon)) {
    // The tag holds the row's index, which lets the touch callback tell which friend was tapped.
    icon->setTag(index);
    icon->setTouchEnabled(true);
    icon->setTouchCallback(std::move(onPet));
  }
  UIBase::UIImageViewLoadTexture(row, widgets.star, UIPetFigure::RankStarFrame(kind->rank));
}

void FriendRowList::ShowFriendPetPopup(int index) const {
  // The range is tested before the cast, since 65536 would otherwise become 0 and open the first
  // row's friend.
  const GameFriendData* record = index >= 0 && index <= UINT16_MAX ? ListedFriend(static_cast<uint16_t>(index)) : nullptr;
  if (record == nullptr || !UIWaitFriendPet::Build()) return;
  // The popup receives the address of this local copy, which is valid only until this method
  // returns.
  SupportPet pet = record->supportPet;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWaitFriendPet::kUIIndex, UIRun_ShowSupportPet, &pet);
}
