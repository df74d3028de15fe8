/*
 * Shows the player's friends and handles signing in and inviting. For a local player Show offers
 * the sign-in button; for others it draws the stored list when fresh or calls RequestFriendList.
 * Signing in runs from FBLink through OnGetFBID to the game server, and a save found there arrives
 * as UIRun_ShowCloudData and opens the save-choice dialog. A friend fetch runs through
 * OnGetFBFriendData to the service, and RefreshFriendsList draws the result. Requests start the
 * loading animation, and the handlers for their outcomes stop it.
 */
#include "UI/UIWaitFriend.h"

#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/MyPlayerKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyFBMgr.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/PlayerCheckData.h"
#include "UI/FriendPicture.h"
#include "UI/UIPetFigure.h"
#include "UI/UIWaitCheckData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr unsigned short kClickSound = 12;
const char* const kIconSheet = "Combine/DemonIcon.plist";
const char* const kIconTexture = "Combine/DemonIcon.png";
const char* const kListView = "WaitFriends_ListView";
const char* const kCount = "WaitFriends_NB";

MyFriendMgr* friendMgr() { return MySingleton<MyFriendMgr>::GetInstance(); }
const FriendRowList::RowWidgets kRow{"WaitFriends_FriendName", "WaitFriends_FriendAtkNB", "WaitFriends_FriendHPNB",
                                     "WaitFriends_FriendDemon", "WaitFriends_FriendStar"};
}  // namespace

UIWaitFriend* UIWaitFriend::create() { return CreateScreen<UIWaitFriend>(); }

// The dialog is registered under its own index and hangs from the work root, not from this screen,
// so its entry has to be removed separately.
UIWaitFriend::~UIWaitFriend() { MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(UIWaitCheckData::kUIIndex); }

bool UIWaitFriend::RunUI(UIRunType command, void* a, void*) {
  switch (command) {
    case UIRun_Show:
      Show(CommandFlag(a, command));
      return true;
    case UIRun_ShowCloudData:
      PlayLoadingAnimation(false);
      InitCDUI();
      // InitCDUI can fail to build the dialog, so the pointer is tested before use.
      if (UIWaitCheckData* dialog = checkData.get()) {
        // The server values go in before the dialog is shown, so it does not appear with old ones.
        dialog->SetCloudData(CommandArg<PlayerCheckData>(a, command));
        dialog->Show(true);
      }
      return true;
    case UIRun_RefreshFriendsList:
      RefreshFriendsList();
      return true;
    case UIRun_StopLoading:
      StopWaiting();
      return true;
    case UIRun_RequestFriendList:
      RequestFriendList();
      return true;
    default:
      return RefuseCommand(command);
  }
}

void UIWaitFriend::InitData() {
  checkData = {};
  checkDataBuilt = false;
  ForgetFriendRows();
}

void UIWaitFriend::InitUI() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile(kIconSheet, kIconTexture);
  UIPetFigure::LoadShareSheet();
  engine::Layout* root = UIAddCsb("WaitSetFriends", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  closeButton = UISeekButton(root, "WaitFriends_Close");
  signInButton = UISeekButton(root, "WaitFriends_SignIn");
  inviteButton = UISeekButton(root, "WaitFriends_Button");
  for (engine::Button* button : {closeButton, signInButton, inviteButton})
    if (button != nullptr) button->setTouchCallback(onTouch);
  // Starts without rows; RefreshFriendsList supplies them.
  InitListData({}, root, kListView, "WaitFriends_Panel1");
  UIAddLoading(closeButton, loadingPanel, loadingTimeline);
}

void UIWaitFriend::Show(bool show) {
  if (!show) {
    // The dialog is no child of this screen, so hiding the screen alone would leave it standing.
    UISafeShow(checkData.get(), false);
    PlayLoadingAnimation(false);
    setVisible(false);
    return;
  }
  // A local player has no account to fetch friends for, so nothing is requested here and inviting
  // is switched off and dimmed.
  if (MySingleton<MyPlayerKeep>::GetInstance()->IsLocalPlayer()) {
    if (signInButton != nullptr) signInButton->setVisible(true);
    if (inviteButton != nullptr) {
      inviteButton->setEnabled(false);
      inviteButton->setBright(false);
    }
  } else {
    if (inviteButton != nullptr) {
      inviteButton->setEnabled(true);
      inviteButton->setBright(true);
    }
    if (IsFriendListFresh()) RefreshFriendsList();
    else RequestFriendList();
  }
  setVisible(true);
}

void UIWaitFriend::InitCDUI() {
  // The flag alone is not enough: a dialog that was built may be gone since, and it is then built
  // anew.
  if (checkDataBuilt && checkData.get() != nullptr) return;
  UIWaitCheckData* dialog = UIWaitCheckData::create();
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  // Leaves checkDataBuilt false, so the next UIRun_ShowCloudData tries again.
  if (dialog == nullptr || root == nullptr) return;
  root->addChild(dialog, UIWaitCheckData::kZOrder);
  dialog->SetUIIndex(UIWaitCheckData::kUIIndex);
  // Registered after it is attached and has its index, so commands sent to that index reach a
  // dialog already in place.
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(UIWaitCheckData::kUIIndex, dialog);
  checkData = dialog;
  checkDataBuilt = true;
}

void UIWaitFriend::RequestFriendList() {
  if (signInButton != nullptr) signInButton->setVisible(false);
  // Hides the old rows until RefreshFriendsList has new ones; if the fetch brings no friends, the
  // list stays hidden.
  UISetVisible(GetRootWidget(), kListView, false);
  FetchFriends(this, kUIIndex, [this](const FBFriendMap& friends) { OnGetFBFriendData(friends); });
  PlayLoadingAnimation(true);
}

void UIWaitFriend::OnGetFBFriendData(const FBFriendMap& friends) {
  // Unlike the battle screen, this one has no built-in friends to fall back on, so an empty answer
  // just ends the wait.
  if (friends.empty()) {
    PlayLoadingAnimation(false);
    return;
  }
  // Stored before the service is asked, so the map is ready whenever the game data arrives.
  friendMgr()->SetFBFriendMap(friends);
  MySingleton<MyServiceMgr>::GetInstance()->GetFriendDataByFBFriendMap(friends);
}

// The name is not needed for the lookup; UIWaitCheckData::Confirm later reads it from MyFBMgr.
void UIWaitFriend::OnGetFBID(const std::string& id, const std::string&) {
  if (signInButton != nullptr) signInButton->setVisible(false);
  MySingleton<MyServiceMgr>::GetInstance()->GetPlayerDataByFBID(id);
}

void UIWaitFriend::RefreshFriendsList() {
  PlayLoadingAnimation(false);
  if (signInButton != nullptr) signInButton->setVisible(false);
  // The battle screen can put its built-in friends into the same manager. They are not real
  // friends, so they are neither listed nor counted here, though the loading animation has already
  // been stopped.
  if (friendMgr()->GetGameFriendMap().empty() || friendMgr()->IsDefaultFriend()) return;
  const std::vector<GameFriendData> listed = ListedFriends();
  ShowFriendRows(listed);
  // Counts the rows listed, not the entries in the map: with 10 stored friends of whom 8 can be
  // listed, it shows 8.
  UITextSetStringWithNumber(GetRootWidget(), kCount, static_cast<int>(listed.size()));
  UISetVisible(GetRootWidget(), kListView, true);
  CountFriends(listed.size());
}

void UIWaitFriend::SetListData(engine::ImageView* row, const GameFriendData& item, unsigned short index) {
  FillFriendRow(row, item, index, kRow,
                [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventPet(sender, type); });
  engine::Node* picture = engine::Widget::seekByName(row, "WaitFriends_FriendIcon");
  if (picture != nullptr) {
    // Cleared before the request, so a row filled again does not keep the previous friend's
    // picture under the new one.
    picture->removeAllChildren();
    FriendPicture::Request(item.pictureUrl, item.fbid, picture);
  }
}

void UIWaitFriend::StopWaiting() {
  PlayLoadingAnimation(false);
  // Touching sign-in hides the button at once. If the wait ends and the player is still local, it
  // must come back, or there would be no way to retry.
  if (signInButton != nullptr && MySingleton<MyPlayerKeep>::GetInstance()->IsLocalPlayer())
    signInButton->setVisible(true);
}

void UIWaitFriend::PlayLoadingAnimation(bool play) { UIPlayLoading(loadingPanel, loadingTimeline, play); }

void UIWaitFriend::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == closeButton) {
    Show(false);
  } else if (sender == signInButton) {
    MySingleton<MyFBMgr>::GetInstance()->FBLink(
        [this](const std::string& id, const std::string& name) { OnGetFBID(id, name); }, this, kUIIndex);
    // Hidden while the sign-in runs, so a second one cannot be started from here; StopWaiting
    // restores it if the attempt ends without an account.
    signInButton->setVisible(false);
    PlayLoadingAnimation(true);
  } else if (sender == inviteButton) {
    MySingleton<MyFBMgr>::GetInstance()->FBInviteFriendsWithDialog();
  }
}

void UIWaitFriend::UITouchEventPet(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  ShowFriendPetPopup(static_cast<engine::Node*>(sender)->getTag());
}
