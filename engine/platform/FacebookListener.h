// What the Facebook plug-in reports back to the game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/FacebookUserInfo.h"

namespace engine {

/// The one receiver of the plug-in's results. Every call arrives on the main thread, through the
/// scheduler's main-thread queue, and goes to the listener that is set when it runs.
class FacebookListener {
 public:
  virtual ~FacebookListener() = default;

  virtual void onLogin(bool success, const std::string& message) = 0;
  virtual void onPermission(bool success, const std::string& message) = 0;
  /// The reply of a Graph request: its tag and the reply's JSON text.
  virtual void onAPI(const std::string& tag, const std::string& json) = 0;
  virtual void onGetUserInfo(const FacebookUserInfo& user) = 0;
  virtual void onFetchFriends(bool success, const std::string& message) = 0;
  /// The received text, and each entry's fields by name.
  virtual void onRequestInvitableFriends(const std::string& text,
                                         const std::vector<std::map<std::string, std::string>>& entries) = 0;
  virtual void onSharedSuccess(const std::string& message) = 0;
  virtual void onSharedFailed(const std::string& message) = 0;
  virtual void onSharedCancel() = 0;
  virtual void onInviteFriendsWithInviteIdsResult(bool success, const std::string& message) = 0;
  virtual void onInviteFriendsResult(bool success, const std::string& message) = 0;
};

}  // namespace engine
