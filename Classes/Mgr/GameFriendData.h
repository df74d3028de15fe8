// One friend with a game account: what the game server tells of them, and their Facebook name and
// picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Keep/SupportPet.h"

struct GameFriendData {
  /// The key under which the server knows the friend.
  std::string fbid;
  /// From the matching Facebook friend; empty when there is none.
  std::string name;
  std::string pictureUrl;
  int32_t hp = 0;
  int32_t attack = 0;
  /// The pet the friend offers for one battle, built from the text the server gave.
  SupportPet supportPet;
};

/// Game friends by Facebook id, in byte-wise id order.
using GameFriendMap = std::map<std::string, GameFriendData>;
