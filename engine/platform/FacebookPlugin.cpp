/*
 * Records each Facebook request with its arguments and answers login, permission and Graph
 * requests from results set beforehand. Such a request is recorded, looks up its answer, updates
 * the login or permission state and hands the result to deliver, which queues it for the listener.
 * Without a set answer it is recorded and nothing more happens.
 */
#include "engine/platform/FacebookPlugin.h"

#include "engine/core/Director.h"

namespace engine {

FacebookPlugin* FacebookPlugin::getInstance() {
  static FacebookPlugin instance;
  return &instance;
}

void FacebookPlugin::init(const std::string& appId) {
  initialised_ = true;
  appId_ = appId;
  record({"init", {appId}, {}});
}

void FacebookPlugin::login() {
  record({"login", {}, {}});
  if (!loginAnswer_) return;
  const bool success = *loginAnswer_;
  // The state changes at once while the listener hears later, so getUserID already gives the id
  // before onLogin runs. A failed answer does not end an earlier login.
  if (success) loggedIn_ = true;
  deliver([success](FacebookListener& listener) { listener.onLogin(success, success ? "login" : "login failed"); });
}

void FacebookPlugin::logout() {
  record({"logout", {}, {}});
  // The user id, token and granted permissions are kept, only hidden by the getters until the next
  // login.
  loggedIn_ = false;
}

std::string FacebookPlugin::getUserID() const { return loggedIn_ ? userId_ : std::string(); }

std::string FacebookPlugin::getAccessToken() const { return loggedIn_ ? accessToken_ : std::string(); }

std::vector<std::string> FacebookPlugin::getPermissionList() const {
  if (!loggedIn_) return {};
  return {granted_.begin(), granted_.end()};
}

void FacebookPlugin::requestReadPermissions(const std::vector<std::string>& permissions) {
  requestPermissions("requestReadPermissions", permissions);
}

void FacebookPlugin::requestPublishPermissions(const std::vector<std::string>& permissions) {
  requestPermissions("requestPublishPermissions", permissions);
}

void FacebookPlugin::requestPermissions(const std::string& name, const std::vector<std::string>& permissions) {
  record({name, permissions, {}});
  if (!permissionAnswer_) return;
  const bool grant = *permissionAnswer_;
  // Grants add to those already held; a refusal takes none away.
  if (grant) granted_.insert(permissions.begin(), permissions.end());
  deliver([grant](FacebookListener& listener) { listener.onPermission(grant, grant ? "granted" : "declined"); });
}

void FacebookPlugin::api(const std::string& path, const std::string& method,
                         const std::map<std::string, std::string>& params, const std::string& tag) {
  record({"api", {path, method, tag}, params});
  // The path alone selects the answer; method, params and tag play no part in the choice.
  auto answer = apiAnswers_.find(path);
  if (answer == apiAnswers_.end()) return;
  deliver([tag, json = answer->second](FacebookListener& listener) { listener.onAPI(tag, json); });
}

void FacebookPlugin::share(const FacebookShareInfo& info) {
  record({"share", {std::to_string(info.type), info.title, info.text, info.imageUrl, info.linkUrl}, {}});
}

void FacebookPlugin::inviteFriends(const std::string& appLinkUrl, const std::string& previewImageUrl) {
  record({"inviteFriends", {appLinkUrl, previewImageUrl}, {}});
}

void FacebookPlugin::inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                                const std::string& message) {
  std::vector<std::string> args = ids;
  // Title and message follow the ids, so two ids make four arguments, with the title third and the
  // message last.
  args.push_back(title);
  args.push_back(message);
  record({"inviteFriendsWithInviteIds", std::move(args), {}});
}

void FacebookPlugin::setUser(const std::string& userId, const std::string& accessToken) {
  userId_ = userId;
  accessToken_ = accessToken;
}

void FacebookPlugin::deliver(std::function<void(FacebookListener&)> call) {
  // listener_ is read when the queued task runs, not here, so a result is dropped if no listener
  // is set by then.
  Director::getInstance()->getScheduler()->performInMainThread([this, call = std::move(call)] {
    if (listener_) call(*listener_);
  });
}

std::vector<FacebookCall> FacebookPlugin::getCalls(const std::string& name) const {
  std::vector<FacebookCall> named;
  for (const FacebookCall& call : calls_)
    if (call.name == name) named.push_back(call);
  return named;
}

// The object keeps its address, so tasks queued earlier still hold a valid pointer and meet the
// fresh state.
void FacebookPlugin::reset() { *this = FacebookPlugin(); }

}  // namespace engine
