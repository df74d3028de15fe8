// The phone's Facebook plug-in, standing in headless: sign-in, permissions, Graph requests and the
// share and invite dialogs, with answers that tests script.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FacebookListener.h"
#include "engine/platform/FacebookShareInfo.h"

namespace engine {

/// One request the game made of the plug-in: its operation name ("login", "api", "share", ...), its
/// texts in order, and for "api" the Graph parameters.
struct FacebookCall {
  std::string name;
  std::vector<std::string> args;
  std::map<std::string, std::string> params;
  bool operator==(const FacebookCall&) const = default;
};

/// Opens no dialog and reaches no network. It records every request, keeps a small session (signed
/// in or not, the user's id and access token, the granted permissions) and answers as scripted.
/// Every answer goes through the scheduler's main-thread queue and reaches the listener that is set
/// when it runs, at the end of the next frame; with no listener then it is dropped. Main thread only.
class FacebookPlugin {
 public:
  static FacebookPlugin* getInstance();

  // What the game calls.

  /// Records the app id the plug-in is set up with.
  void init(const std::string& appId);
  bool isInitialised() const { return initialised_; }
  const std::string& getAppId() const { return appId_; }

  void setListener(FacebookListener* listener) { listener_ = listener; }
  FacebookListener* getListener() const { return listener_; }
  void removeListener() { listener_ = nullptr; }

  /// Starts the sign-in; its end arrives as onLogin (see setLoginAnswer).
  void login();
  void logout();
  bool isLoggedIn() const { return loggedIn_; }
  /// The signed-in user's id and access token; empty while signed out.
  std::string getUserID() const;
  std::string getAccessToken() const;

  /// The permissions granted to the signed-in user; empty while signed out.
  std::vector<std::string> getPermissionList() const;
  /// Ask the user for permissions; the answer arrives as onPermission (see setPermissionAnswer).
  void requestReadPermissions(const std::vector<std::string>& permissions);
  void requestPublishPermissions(const std::vector<std::string>& permissions);

  /// A Graph request; the reply arrives as onAPI with `tag` when one is scripted for `path`.
  void api(const std::string& path, const std::string& method, const std::map<std::string, std::string>& params,
           const std::string& tag);
  void share(const FacebookShareInfo& info);
  /// The invite dialog with the app-link and preview-image addresses.
  void inviteFriends(const std::string& appLinkUrl, const std::string& previewImageUrl);
  void inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                  const std::string& message);

  // What tests script.

  /// The account a successful sign-in signs in as.
  void setUser(const std::string& userId, const std::string& accessToken);
  /// Signs in or out at once, without a listener call.
  void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
  /// How the next sign-ins end: true signs in and answers onLogin(true), false answers
  /// onLogin(false); nullopt (the default) leaves them waiting for `deliver`.
  void setLoginAnswer(std::optional<bool> success) { loginAnswer_ = success; }
  /// How permission requests end: true grants them and answers onPermission(true), false answers
  /// onPermission(false); nullopt (the default) leaves them waiting.
  void setPermissionAnswer(std::optional<bool> grant) { permissionAnswer_ = grant; }
  void grantPermission(const std::string& permission) { granted_.insert(permission); }
  /// The reply text of Graph requests to `path`; requests to paths without one get no reply.
  void setApiAnswer(const std::string& path, const std::string& json) { apiAnswers_[path] = json; }
  /// Queues any listener call, as the phone would make it.
  void deliver(std::function<void(FacebookListener&)> call);

  const std::vector<FacebookCall>& getCalls() const { return calls_; }
  /// The calls named `name`, in order.
  std::vector<FacebookCall> getCalls(const std::string& name) const;
  void clearCalls() { calls_.clear(); }
  /// Forgets the session, the scripts, the listener and the record.
  void reset();

 private:
  void record(FacebookCall call) { calls_.push_back(std::move(call)); }
  void requestPermissions(const std::string& name, const std::vector<std::string>& permissions);

  bool initialised_ = false;
  std::string appId_;
  FacebookListener* listener_ = nullptr;
  bool loggedIn_ = false;
  std::string userId_;
  std::string accessToken_;
  std::set<std::string> granted_;
  std::optional<bool> loginAnswer_;
  std::optional<bool> permissionAnswer_;
  std::map<std::string, std::string> apiAnswers_;
  std::vector<FacebookCall> calls_;
};

}  // namespace engine
