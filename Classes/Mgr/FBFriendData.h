// One Facebook friend as the Graph friend list gives it.
#pragma once

#include <map>
#include <string>

struct FBFriendData {
  std::string id;
  std::string name;
  /// The square profile picture's address; empty when the list had none.
  std::string pictureUrl;
};

/// Facebook friends by id, in byte-wise id order.
using FBFriendMap = std::map<std::string, FBFriendData>;
