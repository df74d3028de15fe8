/*
 * Keeps the Facebook and game friend maps and a counter that marks which friend fetch is current.
 * Raising the counter makes every older fetch number fail IsFriendFetchLive, and server replies
 * are merged into the game map with names and pictures from the Facebook map.
 */
#include "Mgr/MyFriendMgr.h"

#include <iterator>

void MyFriendMgr::Create() {
  TraceStep(kName, "Create");
  lastReqFriendUIIdx = kDefaultFriendUIIdx;
  lastReqFriendTime = 0;
  reqFriendTimes = 0;
  fbFriendMap.clear();
  gameFriendMap.clear();
  isDefaultFriend = false;
  ++friendFetch;
}

void MyFriendMgr::Load() { TraceStep(kName, "Load"); }

void MyFriendMgr::Bind() { TraceStep(kName, "Bind"); }

void MyFriendMgr::Start() { TraceStep(kName, "Start"); }

void MyFriendMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MyFriendMgr::SetGameFriendMap(const GameFriendMap& friends) {
  gameFriendMap = friends;
  ++friendFetch;
}

void MyFriendMgr::StartFriendFetch() {
  gameFriendMap.clear();
  ++friendFetch;
}

void MyFriendMgr::AttachGameFriendData(const GameFriendMap& reply) {
  // The built-in helpers are never friends: real ones replace them whole.
  if (isDefaultFriend) gameFriendMap.clear();
  for (const auto& [fbid, record] : reply) {
    auto [stored, added] = gameFriendMap.emplace(fbid, record);
    if (!added) continue;
    auto facebook = fbFriendMap.find(fbid);
    // Without a Facebook entry the friend keeps the name and picture of the server record.
    if (facebook == fbFriendMap.end()) continue;
    stored->second.name = facebook->second.name;
    stored->second.pictureUrl = facebook->second.pictureUrl;
  }
}

const GameFriendData* MyFriendMgr::operator[](uint16_t n) const {
  if (n >= gameFriendMap.size()) return nullptr;
  return &std::next(gameFriendMap.begin(), n)->second;
}

// The comparison sees the count before the decrement: with 2 awaited, the first reply gives false
// and leaves 1, the second gives true and leaves 0.
bool MyFriendMgr::SubRespFriendTimes() { return reqFriendTimes-- == 1; }
