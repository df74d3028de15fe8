// The Facebook flows: linking the player to a Facebook account, fetching the Facebook friends, the
// invite and share dialogs. Every flow is a pending action: the starting call stores it with its
// callback, the manager signs the player in when needed and asks for the "user_friends" permission
// where the action needs it, then runs the action; the plug-in's answers come back to this manager,
// the plug-in's one listener.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Base/Singletonable.h"
#include "Mgr/FBAction.h"
#include "Mgr/FBFriendData.h"
#include "Mgr/FBPendingCallback.h"
#include "engine/platform/FacebookListener.h"
#include "engine/platform/FacebookShareInfo.h"

class MyFBMgr : public Singletonable, public engine::FacebookListener {
 public:
  static constexpr const char* kName = "MyFBMgr";

  using LinkCallback = std::function<void(const std::string& id, const std::string& name)>;
  using FriendsCallback = std::function<void(const FBFriendMap& friends)>;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Signs in if needed and reads the user's profile; `callback` then gets the Facebook id and
  /// name, once. The callback is not called when the sign-in fails or is cancelled; the screen of
  /// UI index `waitingUI` (-1: none) then gets command 23 instead, so it stops waiting. A callback
  /// for a `screen` that has gone by then is dropped, and so is its command.
  void FBLink(LinkCallback callback, engine::Ref* screen = nullptr, int waitingUI = -1);
  /// Signs in and asks for "user_friends" if needed, then fetches the first page (at most 100) of
  /// the Facebook friends; `callback` gets them once, an empty map when the reply does not read. A
  /// reply with more friends than asked for gives the first 100 ids (warning 107).
  /// When the sign-in or the permission is refused, `waitingUI` gets command 23 instead.
  void FBGetFriends(FriendsCallback callback, engine::Ref* screen = nullptr, int waitingUI = -1);
  /// The invite dialog, with the app link and the invite picture.
  void FBInviteFriendsWithDialog();
  void FBInviteFriendsWithID();
  void FBGetInvitableFriends();
  /// The share dialog with a post of kind 1 and these texts.
  void FBShare(const std::string& title, const std::string& text, const std::string& imageUrl,
               const std::string& linkUrl);
  /// Invites the friends `ids` with the game's title as invite title and message; no sign-in.
  void FBInviteFriends(const std::vector<std::string>& ids);

  /// The id and name of the Facebook user last linked.
  std::string GetFBID() const { return fbid; }
  std::string GetFBName() const { return fbName; }
  FBAction GetPendingAction() const { return pendingAction; }

  /// Becomes the plug-in's listener, then runs the pending action at once when signed in, else
  /// starts the sign-in, whose success runs it.
  void FBLoginThenDoAction();
  /// Runs the pending action; one that needs a permission not granted yet asks for it and waits for
  /// the answer. Once the action has run it is no longer pending.
  void FBDoAction();
  /// Whether `permission` is granted; when it is not, asks for it ("publish_actions" as a publish
  /// permission, "user_friends" and "public_profile" as read permissions) and returns false.
  bool FBCheckPermission(const std::string& permission);

  void onLogin(bool success, const std::string& message) override;
  void onPermission(bool success, const std::string& message) override;
  void onAPI(const std::string& tag, const std::string& json) override;
  void onGetUserInfo(const engine::FacebookUserInfo& user) override;
  void onFetchFriends(bool success, const std::string& message) override;
  void onRequestInvitableFriends(const std::string& text,
                                 const std::vector<std::map<std::string, std::string>>& entries) override;
  void onSharedSuccess(const std::string& message) override;
  void onSharedFailed(const std::string& message) override;
  void onSharedCancel() override;
  void onInviteFriendsWithInviteIdsResult(bool success, const std::string& message) override;
  void onInviteFriendsResult(bool success, const std::string& message) override;

 protected:
  MyFBMgr();

 private:
  void StartAction(FBAction action);
  /// A refused sign-in or permission ends the pending flow: its callback will not be called, and the
  /// screen waiting for it gets command 23.
  void AbandonAction();
  /// Runs the pending action's Graph request once `permission` is granted; false while it waits.
  bool RequestWithPermission(const char* path, const char* fields, const char* tag);
  void ReadNameFromJson(const std::string& json);
  void ReadFBFriendDataFromJson(const std::string& json, FBFriendMap& friends);

  engine::FacebookShareInfo shareInfo;
  std::string fbid;
  std::string fbName;
  FBPendingCallback<const std::string&, const std::string&> linkCallback;
  FBPendingCallback<const FBFriendMap&> friendsCallback;
  FBAction pendingAction = eFBAction_None;
};
