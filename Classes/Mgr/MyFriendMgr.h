// The player's friend lists between screens: the Facebook friends as the plug-in gave them, the
// friends with a game account as the game server gave them, and the bookkeeping of the last
// friend-list request (which screen asked, when, and how many server replies are still to come).
#pragma once

#include <cstdint>

#include "Base/Singletonable.h"
#include "Mgr/FBFriendData.h"
#include "Mgr/GameFriendData.h"

class MyFriendMgr : public Singletonable {
 public:
  static constexpr const char* kName = "MyFriendMgr";
  /// The UI index of the friends screen, which asks by default.
  static constexpr uint16_t kDefaultFriendUIIdx = 20;

  /// Forgets both lists and the request bookkeeping (start-up and every restart), and gives up a
  /// fetch under way.
  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  void SetFBFriendMap(const FBFriendMap& friends) { fbFriendMap = friends; }
  const FBFriendMap& GetFBFriendMap() const { return fbFriendMap; }
  /// Replaces the game friends whole (the built-in defaults, for one); a fetch under way is given up,
  /// so its answers no longer reach the map.
  void SetGameFriendMap(const GameFriendMap& friends);
  const GameFriendMap& GetGameFriendMap() const { return gameFriendMap; }
  void ClearGameFriendData() { gameFriendMap.clear(); }
  /// Starts a fetch of the friend list: the game friends are emptied and every earlier fetch is
  /// given up. The fetch is known by GetFriendFetch() from now on.
  void StartFriendFetch();
  uint32_t GetFriendFetch() const { return friendFetch; }
  /// Whether answers to `fetch` may still fill the game-friend map: no later fetch started, nothing
  /// replaced the map and no restart came since.
  bool IsFriendFetchLive(uint32_t fetch) const { return fetch == friendFetch; }
  /// Merges one server reply: a friend already listed keeps the stored record; a new one is added
  /// with the name and picture of the matching Facebook friend, if any. While the map holds the
  /// built-in defaults, the reply replaces them whole.
  void AttachGameFriendData(const GameFriendMap& reply);
  /// The n-th game friend in id order, or null when n is not below their number.
  const GameFriendData* operator[](uint16_t n) const;

  void SetLastReqFriendUIIdx(uint16_t index) { lastReqFriendUIIdx = index; }
  uint16_t GetLastReqFriendUIIdx() const { return lastReqFriendUIIdx; }
  /// Seconds of the C library clock.
  void SetLastReqFriendTime(long seconds) { lastReqFriendTime = seconds; }
  long GetLastReqFriendTime() const { return lastReqFriendTime; }
  /// The number of friend-data replies to wait for.
  void SetReqFriendTimes(uint8_t count) { reqFriendTimes = count; }
  /// Counts one reply: true only when it was the last one awaited. An unexpected reply wraps the
  /// count to 255 and gives false.
  bool SubRespFriendTimes();
  void SetIsDefaultFriend(bool isDefault) { isDefaultFriend = isDefault; }
  bool IsDefaultFriend() const { return isDefaultFriend; }

 protected:
  MyFriendMgr() = default;

 private:
  uint16_t lastReqFriendUIIdx = kDefaultFriendUIIdx;
  long lastReqFriendTime = 0;
  uint8_t reqFriendTimes = 0;
  FBFriendMap fbFriendMap;
  GameFriendMap gameFriendMap;
  bool isDefaultFriend = false;
  /// Counts on across restarts, so no answer of an earlier run's fetch is taken for a new one.
  uint32_t friendFetch = 0;
};
