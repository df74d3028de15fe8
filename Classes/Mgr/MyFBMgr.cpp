/*
 * Runs Facebook actions through the plugin, first making sure of a login and, for friend data, of
 * the user_friends permission. Most public calls store an FBAction and any arguments, then
 * FBLoginThenDoAction either goes on at once or starts a login; onLogin and onPermission later
 * resume through FBDoAction. pendingAction holds what is still to be sent and is cleared once it
 * is handed over. Replies come back to the listener methods, where onAPI picks the reader by tag
 * and fires the stored callback. FBInviteFriends goes to the plugin directly.
 */
#include "Mgr/MyFBMgr.h"
#include "engine/base/JsonNesting.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/ServerSettings.h"
#include "Mgr/MyUIMgr.h"
#include "engine/platform/FacebookPlugin.h"

namespace {
const char* const kGet = "GET";
const char* const kUserFriends = "user_friends";
const char* const kFriendFields = "id,name";
/// The most friends a Graph list request asks for, as its "limit" parameter and as a number.
const char* const kFriendLimit = "100";
// Has to match kFriendLimit: the string goes into the request, the number caps the map of friends
// read from the reply.
constexpr size_t kMostFriends = 100;
/// The app link and the title that invites carry, and the invite picture under the game server.
const char* const kAppLinkUrl = "https://fb.me/tibolo.invalid";
const char* const kInvitePicturePath = "/res/tibolo/fbinvite.jpg";
const char* const kDisplayTitle = "Tibolo";

engine::FacebookPlugin* plugin() { return engine::FacebookPlugin::getInstance(); }

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

/// Parses `json`; a parse failure is traced with its code and gives false.
bool parseGraphReply(const std::string& json, rapidjson::Document& document) {
  engine::JsonNesting::Parse(document, json.c_str(), json.size());
  if (!document.HasParseError()) return true;
  debug()->Log(LOG_FACEBOOK, "%d", static_cast<int>(document.GetParseError()));
  return false;
}

/// The string member `name` of `object`, or null when it is missing or not a string.
const rapidjson::Value* stringMember(const rapidjson::Value& object, const char* name) {
  // FindMember may only be called on an object, so other JSON types are turned away first. The
  // pointer returned points into the document and lasts only as long as it does.
  if (!object.IsObject()) return nullptr;
  auto found = object.FindMember(name);
  return found != object.MemberEnd() && found->value.IsString() ? &found->value : nullptr;
}

/// The object member `name` of `object`, or null.
const rapidjson::Value* objectMember(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  auto found = object.FindMember(name);
  return found != object.MemberEnd() && found->value.IsObject() ? &found->value : nullptr;
}
}  // namespace

MyFBMgr::MyFBMgr() { TraceStep(kName, kName); }

void MyFBMgr::Create() { TraceStep(kName, "Create"); }

void MyFBMgr::Load() { TraceStep(kName, "Load"); }

void MyFBMgr::Bind() { TraceStep(kName, "Bind"); }

void MyFBMgr::Start() { TraceStep(kName, "Start"); }

void MyFBMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MyFBMgr::FBLink(LinkCallback callback, engine::Ref* screen, int waitingUI) {
  // Stored before StartAction, because with a login at hand the request can go out within this
  // call.
  linkCallback.Set(std::move(callback), screen, waitingUI);
  StartAction(eFBAction_Link);
}

void MyFBMgr::FBGetFriends(FriendsCallback callback, engine::Ref* screen, int waitingUI) {
  friendsCallback.Set(std::move(callback), screen, waitingUI);
  StartAction(eFBAction_GetFriends);
}

void MyFBMgr::FBInviteFriendsWithDialog() { StartAction(eFBAction_InviteFriendsWithDialog); }

void MyFBMgr::FBInviteFriendsWithID() { StartAction(eFBAction_InviteFriendsWithID); }

void MyFBMgr::FBGetInvitableFriends() { StartAction(eFBAction_GetInvitableFriends); }

void MyFBMgr::FBShare(const std::string& title, const std::string& text, const std::string& imageUrl,
                      const std::string& linkUrl) {
  // Kept as a member because the share may run only after onLogin, when the arguments are gone.
  shareInfo = {1, title, text, imageUrl, linkUrl};
  StartAction(eFBAction_Share);
}

void MyFBMgr::FBInviteFriends(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) debug()->Log(LOG_FACEBOOK, "FBInviteFriends FB Name = %s", id.c_str());
  plugin()->inviteFriendsWithInviteIds(ids, kDisplayTitle, kDisplayTitle);
}

void MyFBMgr::StartAction(FBAction action) {
  pendingAction = action;
  FBLoginThenDoAction();
}

void MyFBMgr::FBLoginThenDoAction() {
  // Checked on every action, so the replies arrive here even if another listener was set in
  // between.
  if (plugin()->getListener() != this) {
    plugin()->removeListener();
    plugin()->setListener(this);
  }
  if (plugin()->isLoggedIn()) {
    debug()->Log(LOG_FACEBOOK, "Already Login");
    FBDoAction();
    return;
  }
  // Nothing is sent yet: pendingAction stays set and onLogin carries on from there.
  plugin()->login();
}

// Sends the pending action, or returns early with pendingAction kept when a permission is still to
// be granted. Example: FBGetFriends without user_friends stops at the check, which requests it;
// after the grant onPermission calls this again, the check passes, "/me/friends" is requested and
// pendingAction becomes eFBAction_None.
void MyFBMgr::FBDoAction() {
  switch (pendingAction) {
    case eFBAction_Link:
      debug()->Log(LOG_FACEBOOK, "PluginFacebook::api MyInfo");
      plugin()->api("me", kGet, {{"fields", "name"}}, "MyInfo");
      break;
    case eFBAction_Share: plugin()->share(shareInfo); break;
    case eFBAction_InviteFriendsWithID:
      if (!RequestWithPermission("/me/invitable_friends", kFriendFields, "InviteFriendsWithID")) return;
      break;
    case eFBAction_InviteFriendsWithDialog:
      if (!FBCheckPermission(kUserFriends)) return;
      plugin()->inviteFriends(kAppLinkUrl, ServerSettings::GetServerHost() + kInvitePicturePath);
      break;
    case eFBAction_GetFriends:
      if (!FBCheckPermission(kUserFriends)) return;
      debug()->Log(LOG_FACEBOOK, "fetchFriends");
      plugin()->api("/me/friends", kGet,
                    {{"fields", "id,name,picture.type(square).width(124).height(124)"}, {"limit", kFriendLimit}},
                    "GetFriends");
      break;
    case eFBAction_GetInvitableFriends:
      if (!RequestWithPermission("/me/invitable_friends", kFriendFields, "GetInvitableFriends")) return;
      debug()->Log(LOG_FACEBOOK, "eFBAction_GetInvitableFriend");
      break;
    default: return;
  }
  // Reached only by actions that were handed to the plugin; a later failed login or permission
  // then finds nothing to abandon.
  pendingAction = eFBAction_None;
}

// Sends the list request only with user_friends granted. False tells FBDoAction to keep the action
// pending while the permission is asked for.
bool MyFBMgr::RequestWithPermission(const char* path, const char* fields, const char* tag) {
  if (!FBCheckPermission(kUserFriends)) return false;
  plugin()->api(path, kGet, {{"fields", fields}, {"limit", kFriendLimit}}, tag);
  return true;
}

bool MyFBMgr::FBCheckPermission(const std::string& permission) {
  const std::vector<std::string> granted = plugin()->getPermissionList();
  if (std::find(granted.begin(), granted.end(), permission) != granted.end()) {
    debug()->Log(LOG_FACEBOOK, "permission allow, permission = %s", permission.c_str());
    return true;
  }
  if (permission == "publish_actions") {
    plugin()->requestPublishPermissions({permission});
  } else if (permission == kUserFriends || permission == "public_profile") {
    plugin()->requestReadPermissions({permission});
  }
  return false;
}

// Gives up an action whose login or permission failed. Link and get-friends requests have a
// callback to drop and perhaps a waiting UI; the others leave waiting at -1, so no UI is told.
void MyFBMgr::AbandonAction() {
  int waiting = -1;
  if (pendingAction == eFBAction_Link) waiting = linkCallback.Abandon();
  if (pendingAction == eFBAction_GetFriends) waiting = friendsCallback.Abandon();
  pendingAction = eFBAction_None;
  if (waiting >= 0) MySingleton<MyUIMgr>::GetInstance()->RunUI(waiting, UIRun_StopLoading, nullptr, nullptr);
}

void MyFBMgr::onLogin(bool success, const std::string&) {
  if (!success) {
    debug()->Log(LOG_FACEBOOK, "DelayLogin fail");
    AbandonAction();
    return;
  }
  debug()->Log(LOG_FACEBOOK, "DelayLogin");
  FBDoAction();
}

void MyFBMgr::onPermission(bool success, const std::string&) {
  if (!success) {
    debug()->Log(LOG_FACEBOOK, "onPermission fail");
    AbandonAction();
    return;
  }
  debug()->Log(LOG_FACEBOOK, "onPermission");
  FBDoAction();
}

void MyFBMgr::onAPI(const std::string& tag, const std::string& json) {
  debug()->Log(LOG_FACEBOOK, "onAPI key %s", tag.c_str());
  debug()->Log(LOG_FACEBOOK, "onAPI %s", json.c_str());
  // The tags are those given to api() in FBDoAction. Replies tagged InviteFriendsWithID or
  // GetInvitableFriends match neither branch and are only logged.
  if (tag == "MyInfo") {
    // Without an armed callback the reply is dropped before fbid or fbName change.
    if (!linkCallback.IsArmed()) return;
    // fbName is filled first, as Fire passes it on; when the JSON has no usable name it keeps its
    // earlier value.
    ReadNameFromJson(json);
    fbid = plugin()->getUserID();
    linkCallback.Fire(fbid, fbName);
  } else if (tag == "GetFriends") {
    if (!friendsCallback.IsArmed()) return;
    FBFriendMap friends;
    ReadFBFriendDataFromJson(json, friends);
    // Fires even when nothing could be read, with an empty map, so the waiting caller gets an
    // answer.
    friendsCallback.Fire(friends);
  }
}

void MyFBMgr::onGetUserInfo(const engine::FacebookUserInfo& user) {
  debug()->Log(LOG_FACEBOOK,
               "onGetUserInfo id = %s, name = %s, first name = %s, last name = %s, email = %s, installed = %d",
               user.id.c_str(), user.name.c_str(), user.firstName.c_str(), user.lastName.c_str(), user.email.c_str(),
               user.installed ? 1 : 0);
  if (!linkCallback.IsArmed()) return;
  fbid = plugin()->getUserID();
  fbName = user.name;
  linkCallback.Fire(fbid, fbName);
}

void MyFBMgr::onFetchFriends(bool, const std::string&) {}

void MyFBMgr::onRequestInvitableFriends(const std::string& text,
                                        const std::vector<std::map<std::string, std::string>>& entries) {
  debug()->Log(LOG_FACEBOOK, "onRequestInvitableFriends %s", text.c_str());
  for (const auto& entry : entries) {
    debug()->Log(LOG_FACEBOOK, "----------");
    for (const auto& [key, value] : entry) debug()->Log(LOG_FACEBOOK, "%s = %s", key.c_str(), value.c_str());
  }
}

void MyFBMgr::onSharedSuccess(const std::string& message) {
  debug()->Log(LOG_FACEBOOK, "share success msg = %s", message.c_str());
}

void MyFBMgr::onSharedFailed(const std::string& message) {
  debug()->Log(LOG_FACEBOOK, "share failed msg = %s", message.c_str());
}

void MyFBMgr::onSharedCancel() { debug()->Log(LOG_FACEBOOK, "##FB onSharedCancel"); }

void MyFBMgr::onInviteFriendsWithInviteIdsResult(bool success, const std::string& message) {
  debug()->Log(LOG_FACEBOOK, "onInviteFriendsWithInviteIdsResult %d, msg = %s", success ? 1 : 0, message.c_str());
}

void MyFBMgr::onInviteFriendsResult(bool success, const std::string& message) {
  debug()->Log(LOG_FACEBOOK, "onInviteFriendsResult %d, msg = %s", success ? 1 : 0, message.c_str());
}

void MyFBMgr::ReadNameFromJson(const std::string& json) {
  rapidjson::Document document;
  if (!parseGraphReply(json, document)) return;
  const rapidjson::Value* name = stringMember(document, "name");
  if (!name) return;
  debug()->Log(LOG_FACEBOOK, "FB Name = %s", name->GetString());
  fbName = name->GetString();
}

// Adds friends keyed by id; a reply that fails to parse or has no data array leaves the map as it
// was.
void MyFBMgr::ReadFBFriendDataFromJson(const std::string& json, FBFriendMap& friends) {
  rapidjson::Document document;
  if (!parseGraphReply(json, document) || !document.IsObject()) return;
  auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsArray()) return;
  size_t beyondAsked = 0;
  for (const rapidjson::Value& entry : data->value.GetArray()) {
    const rapidjson::Value* name = stringMember(entry, "name");
    const rapidjson::Value* id = stringMember(entry, "id");
    // A friend needs both id and name; an entry lacking either is skipped without being counted.
    if (!name || !id) continue;
    // A full map still accepts an id it holds, whose entry is overwritten. With 103 different ids,
    // 100 are kept and beyondAsked ends at 3.
    if (friends.size() >= kMostFriends && friends.count(id->GetString()) == 0) {
      ++beyondAsked;
      continue;
    }
    FBFriendData record{id->GetString(), name->GetString(), ""};
    debug()->Log(LOG_FACEBOOK, "FB Name = %s", record.name.c_str());
    debug()->Log(LOG_FACEBOOK, "FB Id = %s", record.id.c_str());
    const rapidjson::Value* picture = objectMember(entry, "picture");
    // The address sits at picture.data.url; with any level missing or of another type pictureUrl
    // stays empty and the friend is still kept.
    const rapidjson::Value* pictureData = picture ? objectMember(*picture, "data") : nullptr;
    if (const rapidjson::Value* url = pictureData ? stringMember(*pictureData, "url") : nullptr) {
      record.pictureUrl = url->GetString();
      debug()->Log(LOG_FACEBOOK, "FB Picture Url = %s", record.pictureUrl.c_str());
    }
    // operator[] takes the key before the assignment moves the record's strings out.
    friends[record.id] = std::move(record);
  }
  if (beyondAsked > 0)
    debug()->Warn(RESULT_BAD_RECORD,
                  "MyFBMgr::ReadFBFriendDataFromJson kept the first %zu friends, %zu more were not asked for",
                  kMostFriends, beyondAsked);
}
