// The lobby's friends screen (UI index 20), opened from the settings hub. A player without a server
// account signs in with Facebook here; when the game server holds a save of that Facebook account,
// the server-save choice decides which save is kept. A player with an account sees the Facebook
// friends who also play, each with the pet they lend and their picture, opens a friend's pet in the
// pet popup and invites Facebook friends. The list is the friend manager's, shared with the
// pre-battle screen and fetched afresh only after 600 s.
#pragma once

#include <string>
#include <vector>

#include "Mgr/FBFriendData.h"
#include "Mgr/GameFriendData.h"
#include "UI/UIBase.h"
#include "UI/FriendRowList.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class Timeline;
}  // namespace engine

class UIWaitCheckData;

class UIWaitFriend : public UIBase, public FriendRowList {
 public:
  static constexpr int kUIIndex = 20;
  static constexpr int kZOrder = 32800;

  static UIWaitFriend* create();
  /// Unregisters the server-save choice (UI index 21).
  ~UIWaitFriend() override;

  /// Commands 0, 21 to 24; any other is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;
  /// Opening offers the sign-in to a player without an account and shows the friends to one with
  /// an account; closing also hides the server-save choice and the loading animation.
  void Show(bool show) override;
  void InitData() override;
  void InitUI() override;
  /// One friend's row: name, the lent pet's attack, HP, icon and rank star, and the picture.
  void SetListData(engine::ImageView* row, const GameFriendData& item, unsigned short index) override;

  /// Builds the server-save choice once, under the work root at draw order 32850, UI index 21.
  void InitCDUI();
  /// Fetches the Facebook friends, then their game data from the server (command 22 follows).
  void RequestFriendList();
  /// Lists the stored game friends whose lent pet is sound, in id order, and records their number
  /// for achievement type 4; an empty map or the default friends leave the list as it was.
  void RefreshFriendsList();
  void OnGetFBFriendData(const FBFriendMap& friends);
  void OnGetFBID(const std::string& id, const std::string& name);
  void PlayLoadingAnimation(bool play);
  /// Command 23: what the screen waited for (a sign-in, the friends, the server's answer about the
  /// account) ended without bringing more; the loading animation stops, and a player still without
  /// an account is offered the sign-in again.
  void StopWaiting();
  /// The close, sign-in and invite buttons, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// A row's pet icon, tagged with the friend's position in the game-friend map.
  void UITouchEventPet(engine::Ref* sender, engine::Widget::TouchEventType type);

  UIWaitCheckData* GetCheckData() const { return checkData.get(); }

 protected:
  UIWaitFriend() = default;

 private:
  friend class UIBase;

  engine::Button* closeButton = nullptr;
  engine::Button* signInButton = nullptr;
  engine::Button* inviteButton = nullptr;
  engine::Layout* loadingPanel = nullptr;
  engine::Timeline* loadingTimeline = nullptr;
  engine::WeakRef<UIWaitCheckData> checkData;
  bool checkDataBuilt = false;
};
