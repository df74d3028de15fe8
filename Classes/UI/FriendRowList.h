// The friends' lent pets as list rows, taken as the list base by the screens that show them (the
// friends screen and the pre-battle screen): which stored game friends are listed, a fresh fetch of
// the list, one row's pet, the pet popup of a row's friend and the friend-count achievement. Each
// row remembers its friend's Facebook id, so a touch finds the friend in the map as it is then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Mgr/GameFriendData.h"
#include "Mgr/MyFBMgr.h"
#include "UI/UIListBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
class Ref;
}  // namespace engine

class FriendRowList : public UIListBase<GameFriendData> {
 public:
  /// Seconds a fetched friend list is shown again without a new fetch.
  static constexpr long kFriendListLife = 600;

  /// The names of a row's widgets in a screen's layout.
  struct RowWidgets {
    const char* name;
    const char* attack;
    const char* hp;
    const char* icon;
    const char* star;
  };

  /// The listed friend `index` (row order), or null.
  const GameFriendData* ListedFriend(uint16_t index) const;

 protected:
  /// The stored game friends whose lent pet came from a sound text, in id order.
  static std::vector<GameFriendData> ListedFriends();
  /// Whether the stored list was fetched at most kFriendListLife seconds ago.
  static bool IsFriendListFresh();
  /// Empties the stored game friends and fetches the Facebook friends for the screen `uiIndex`,
  /// `done` called with them; the fetch's time is kept. When the fetch is given up before they come
  /// (the built-in helpers replaced the list, a later fetch or a restart), `done` is not called.
  static void FetchFriends(engine::Ref* screen, int uiIndex, MyFBMgr::FriendsCallback done);
  /// Achievement 4 raised to `listed` friends; never lowered.
  static void CountFriends(size_t listed);

  /// The rows of `listed`, in order, each remembering its friend.
  void ShowFriendRows(const std::vector<GameFriendData>& listed);
  void ForgetFriendRows() { rowFriends.clear(); }
  /// One friend's row: name, the lent pet's attack, HP, icon (tagged with the row, a touch going to
  /// `onPet`) and rank star.
  static void FillFriendRow(engine::ImageView* row, const GameFriendData& item, unsigned short index,
                            const RowWidgets& widgets, engine::Widget::TouchCallback onPet);
  /// The pet of the friend on row `index` in the pet popup; nothing for a row past the list or a
  /// friend no longer stored.
  void ShowFriendPetPopup(int index) const;

 private:
  std::vector<std::string> rowFriends;
};
