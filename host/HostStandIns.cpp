/*
 * Plays the outside services to the game: Facebook and the rewarded video ad. Each answer method
 * counts the matching calls that the Facebook plugin or the Java bridge has recorded and compares
 * that with a running counter for its kind; when no call is left over, it fills in why and returns
 * false. Otherwise it steps the counter and takes the oldest open call as answered, reporting
 * through the plugin's listeners or, for ads, the native bridge. The counters stay right only
 * while the recorded calls are kept.
 */
#include "HostStandIns.h"

#include <vector>

#include "Base/CoreConstants.h"
#include "engine/platform/FacebookPlugin.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeBridge.h"

namespace {
engine::FacebookPlugin* plugin() { return engine::FacebookPlugin::getInstance(); }

/// The calls the game made whose name is one of `names`, in order.
std::vector<engine::FacebookCall> CallsNamed(std::initializer_list<const char*> names) {
  std::vector<engine::FacebookCall> found;
  for (const engine::FacebookCall& call : plugin()->getCalls())
    for (const char* name : names)
      if (call.name == name) found.push_back(call);
  return found;
}

/// A JSON string literal of `text`.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are dropped, since JSON forbids them raw in a string. The cast keeps
    // bytes from 0x80 up, which are negative where char is signed and would count as below 0x20.
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

const char* Message(HostStandIns::Outcome outcome) {
  return outcome == HostStandIns::Outcome::Succeed ? "" : outcome == HostStandIns::Outcome::Fail ? "failed" : "cancelled";
}
}  // namespace

bool HostStandIns::AnswerLogin(Outcome outcome, const std::string& user, const std::string& name, std::string* why) {
  // With 2 sign-ins recorded and 1 answered, 2 <= 1 is false and the second is answered now.
  if (CallsNamed({"login"}).size() <= logins) return *why = "no Facebook sign-in is waiting", false;
  ++logins;
  const bool success = outcome == Outcome::Succeed;
  if (success) {
    // The plugin's state changes before the result goes out, so a listener that looks up the user
    // in onLogin finds the new one.
    plugin()->setUser(user, "host-token-" + user);
    plugin()->setLoggedIn(true);
    userName = name;
  }
  const std::string message = Message(outcome);
  plugin()->deliver([success, message](engine::FacebookListener& listener) { listener.onLogin(success, message); });
  return true;
}

bool HostStandIns::AnswerGraph(Outcome outcome, const std::string& json, std::string* why) {
  const std::vector<engine::FacebookCall> calls = CallsNamed({"api"});
  if (calls.size() <= graphs) return *why = "no Facebook Graph request is waiting", false;
  const engine::FacebookCall& call = calls[graphs++];
  // A cancelled request counts as answered, but no listener is told.
  if (outcome == Outcome::Cancel) return true;
  const std::string& path = call.args.empty() ? std::string() : call.args[0];
  const std::string tag = call.args.size() > 2 ? call.args[2] : std::string();
  std::string reply = json;
  if (outcome == Outcome::Fail) {
    reply = R"({"error": {"message": "failed", "type": "OAuthException", "code": 190}})";
  } else if (reply.empty()) {
    // With no reply given, the path "me" gets the plugin's user id and the name from the last
    // successful sign-in; other paths get an empty list.
    reply = path == "me" ? "{\"id\": " + Quoted(plugin()->getUserID()) + ", \"name\": " + Quoted(userName) + "}"
                         : R"({"data": []})";
  }
  plugin()->deliver([tag, reply](engine::FacebookListener& listener) { listener.onAPI(tag, reply); });
  return true;
}

bool HostStandIns::AnswerInvite(Outcome outcome, std::string* why) {
  const std::vector<engine::FacebookCall> calls = CallsNamed({"inviteFriends", "inviteFriendsWithInviteIds"});
  if (calls.size() <= invites) return *why = "no Facebook invite dialog is open", false;
  // Both kinds of invite share one counter, in call order, and the recorded name picks the
  // callback.
  const bool withIds = calls[invites++].name == "inviteFriendsWithInviteIds";
  const bool success = outcome == Outcome::Succeed;
  const std::string message = Message(outcome);
  plugin()->deliver([withIds, success, message](engine::FacebookListener& listener) {
    if (withIds) return listener.onInviteFriendsWithInviteIdsResult(success, message);
    listener.onInviteFriendsResult(success, message);
  });
  return true;
}

bool HostStandIns::AnswerPermission(Outcome outcome, std::string* why) {
  const std::vector<engine::FacebookCall> calls = CallsNamed({"requestReadPermissions", "requestPublishPermissions"});
  if (calls.size() <= permissions) return *why = "no Facebook permission request is waiting", false;
  const engine::FacebookCall& call = calls[permissions++];
  const bool grant = outcome == Outcome::Succeed;
  // Grants everything the call asked for before the listener is told.
  if (grant)
    for (const std::string& permission : call.args) plugin()->grantPermission(permission);
  const std::string message = grant ? "granted" : Message(outcome);
  plugin()->deliver([grant, message](engine::FacebookListener& listener) { listener.onPermission(grant, message); });
  return true;
}

namespace {
/// The rewarded video ads the game has asked the Java side for.
size_t AdsAskedFor() {
  size_t shown = 0;
  for (const engine::JavaCall& call : engine::JavaBridge::getInstance()->getCalls())
    shown += call.className == kJavaBridgeClass && call.method == "ShowVideoAd";
  return shown;
}
}  // namespace

bool HostStandIns::IsAdWaiting() const { return AdsAskedFor() > ads; }

bool HostStandIns::AnswerAd(bool complete, std::string* why) {
  if (AdsAskedFor() <= ads) return *why = "no video ad is showing", false;
  ++ads;
  // A failed ad is only counted; no callback goes to the game from here.
  if (complete) engine::NativeBridge::getInstance()->callNative("JniItf.onVideoAdCompleted");
  return true;
}
