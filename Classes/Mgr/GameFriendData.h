// One friend with a game account: what the game server tells of them, and their Facebook name and
// picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct GameFriendData {
  /// The key under which the server knows the friend.
  std::string fbid;
  /// From the matching Facebook friend; empty when there is none.
  std::string name;
  std::string pictureUrl;
  int32_t hp = 0;
  int32_t attack = 0;
  /// The friend's support pet in its text form [kind id, attack, HP, [talent ids]].
  std::string supportPet;
};

/// Game friends by Facebook id, in byte-wise id order.
using GameFriendMap = std::map<std::string, GameFriendData>;
