/*
 * Runs the title screen from loading to the change of scene. InitUI() finds the widgets and hides
 * every panel; the owner then reports progress through SetPercent() and picks one of
 * ShowLoginUI(), ShowPlayUI() or ShowUpdateUI(). Guest and Facebook logins both end in
 * CreateAccount() and then EnterLobby(), while the play button goes to EnterLobby() directly. Two
 * flags guard this path: busy keeps the login buttons off while a login is under way, and leaving,
 * once set, blocks all further touches and login answers.
 */
#include "UI/UIHome.h"

#include <tuple>

#include "Base/CoreConstants.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Keep/MyPlayerKeep.h"
#include "Mgr/MyFBMgr.h"
#include "Mgr/MyPlatformMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Scene/WaitScene.h"
#include "engine/core/Director.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr engine::Color3B kAgreedTitle(149, 149, 149);
constexpr engine::Color3B kNotAgreedTitle(50, 50, 50);
constexpr size_t kVersionCapacity = 256;

const char* const kLoading = "HomePage_Loading";
const char* const kFirstBox = "HomePage_FirstBox";
const char* const kPlayBox = "HomePage_PlayBox";
const char* const kGuestPrompt = "HomePage_Message";
const char* const kUpdatePrompt = "HomePage_Message1";

void PlayLooped(engine::Timeline* timeline) {
  if (timeline != nullptr) timeline->playFrom(0, true);
}

// Touch and look are switched together, so a button that ignores touches is also drawn as
// disabled.
void SetButtonState(engine::Button* button, bool enabled) {
  if (button == nullptr) return;
  button->setEnabled(enabled);
  button->setBright(enabled);
}
}  // namespace

UIHome* UIHome::create() { return CreateScreen<UIHome>(); }

void UIHome::InitData() {
  busy = false;
  waitStamp = 0.0;
  agreed = false;
  scheduleUpdate();
}

void UIHome::InitUI() {
  UIAddAniCsbAndPlay("HomePage1", this);
  engine::Timeline* homeTimeline = nullptr;
  engine::Timeline* secondTimeline = nullptr;
  UIAddAniCsbWithRoot("HomePage2", this, homeRoot, homeTimeline);
  UIAddAniCsbWithRoot("HomePage3", this, secondRoot, secondTimeline);
  PlayLooped(homeTimeline);
  PlayLooped(secondTimeline);

  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  // Each tuple holds the address of a member to fill, but a copy of the root pointer to search.
  // Both layouts must therefore be loaded before this list is built, or the searches would start
  // from null roots.
  for (auto [button, root, name] : {std::tuple{&guestButton, homeRoot, "HomePage_Button2"},
                                    std::tuple{&facebookButton, homeRoot, "HomePage_Button1"},
                                    std::tuple{&playButton, homeRoot, "HomePage_Button3"},
                                    std::tuple{&guestYes, secondRoot, "Message_YN_Y"},
                                    std::tuple{&guestNo, secondRoot, "Message_YN_N"},
                                    std::tuple{&updateOk, secondRoot, "Message_Y_Y"}}) {
    *button = UISeekButton(root, name);
    if (*button != nullptr) (*button)->setTouchCallback(onTouch);
  }
  agreeBox = UISeekCheckBox(homeRoot, "HomePage_CheckBox");
  if (agreeBox != nullptr)
    agreeBox->setTouchCallback([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
      UITouchEventAgree(sender, type);
    });

  UISetVisible(homeRoot, kFirstBox, false);
  UISetVisible(homeRoot, kPlayBox, false);
  UISetVisible(secondRoot, kGuestPrompt, false);
  UISetVisible(secondRoot, kUpdatePrompt, false);

  // Zeroed up front, so the text is terminated even if nothing is written into it.
  char version[kVersionCapacity] = {};
  MySingleton<MyPlatformMgr>::GetInstance()->GetAppVersion(version, sizeof version);
  UITextSetString(homeRoot, "APKVersionNB", version);
  UITextSetString(homeRoot, kLoading, "Loading...100%");
}

void UIHome::update(float dt) {
  // Adds up frame time in every state, not only while busy, so the clock follows the running
  // frames and not the time of day.
  clock += dt;
  if (!busy) return;
  if (waitStamp == 0.0) {
    waitStamp = clock;
    return;
  }
  if (clock - waitStamp < kLoginWait) return;
  waitStamp = clock;
  // Must be cleared before SetFacebookEnabled(), which turns any request into "disabled" while
  // busy is set. The guest buttons come back unconditionally, the Facebook button only if the
  // agreement is ticked.
  busy = false;
  SetButtonState(guestButton, true);
  SetButtonState(guestYes, true);
  SetFacebookEnabled(agreed);
}

void UIHome::SetPercent(const std::string& text) { UITextSetString(homeRoot, kLoading, text); }

void UIHome::SetDataVersion(int version) { UITextSetStringWithNumber(homeRoot, "DataVersionNB", version); }

void UIHome::ShowLoginUI() {
  UISetVisible(homeRoot, kLoading, false);
  UISetVisible(homeRoot, kFirstBox, true);
  UISetVisible(homeRoot, kPlayBox, false);
  // Applies the current agreement, which InitData() cleared, so the button starts out disabled
  // whatever state the layout gave it.
  SetFacebookEnabled(agreed);
  MyGlobal* global = MySingleton<MyGlobal>::GetInstance();
  global->showLobbyTutorial = true;
  global->showBattleTutorial = true;
}

void UIHome::ShowPlayUI() {
  UISetVisible(homeRoot, kLoading, false);
  UISetVisible(homeRoot, kFirstBox, false);
  UISetVisible(homeRoot, kPlayBox, true);
}

// The prompt lives in the second layout, so the home panels are hidden one by one. Its button
// opens the store without setting leaving, so it still works when the player comes back.
void UIHome::ShowUpdateUI() {
  UISetVisible(homeRoot, kLoading, false);
  UISetVisible(homeRoot, kFirstBox, false);
  UISetVisible(homeRoot, kPlayBox, false);
  UISetVisible(secondRoot, kUpdatePrompt, true);
}

// The guest button only opens a prompt; the login itself starts from the prompt's yes button.
void UIHome::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || leaving) return;
  if (sender == guestButton) {
    UISetVisible(secondRoot, kGuestPrompt, true);
  } else if (sender == guestNo) {
    UISetVisible(secondRoot, kGuestPrompt, false);
  } else if (sender == guestYes) {
    ConfirmGuestLogin();
  } else if (sender == facebookButton) {
    // Disables the buttons before the link is requested, so no second request can be started by a
    // touch in between.
    StartLogin();
    MySingleton<MyFBMgr>::GetInstance()->FBLink(
        [this](const std::string& id, const std::string& name) { OnGetFBID(id, name); }, this);
  } else if (sender == updateOk) {
    engine::UrlOpener::getInstance()->openURL(kStorePageUrl);
  } else if (sender == playButton) {
    EnterLobby();
  }
}

void UIHome::UITouchEventAgree(engine::Ref*, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || leaving) return;
  // The flag is flipped, not read from the box, so it has to start out matching the layout's
  // unticked box. A tick made during a login is kept but enables nothing yet; update() applies it
  // when busy ends.
  agreed = !agreed;
  SetFacebookEnabled(agreed);
  if (facebookButton != nullptr) facebookButton->setTitleColor(agreed ? kAgreedTitle : kNotAgreedTitle);
}

void UIHome::ConfirmGuestLogin() {
  if (leaving) return;
  StartLogin();
  MySingleton<MyServiceMgr>::GetInstance()->CreateAccount();
  EnterLobby();
}

// The answer can arrive after the buttons are enabled again and a guest login has gone through.
// The leaving check then drops it, so no second account is created and the player's id and name
// stay untouched. Otherwise both are stored before CreateAccount(), which finds them in place.
void UIHome::OnGetFBID(const std::string& id, const std::string& name) {
  if (leaving) return;
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  player->_SetFBID(id.c_str());
  player->_SetName(name.c_str());
  MySingleton<MyServiceMgr>::GetInstance()->CreateAccount();
  EnterLobby();
}

void UIHome::StartLogin() {
  busy = true;
  SetButtonState(guestButton, false);
  SetButtonState(guestYes, false);
  SetButtonState(facebookButton, false);
}

void UIHome::SetFacebookEnabled(bool enabled) {
  // Busy overrules the caller, so ticking the agreement cannot bring the button back in the middle
  // of a login.
  if (busy) enabled = false;
  SetButtonState(facebookButton, enabled);
}

void UIHome::EnterLobby() {
  if (leaving) return;
  // Set before the scene is replaced, so that a touch or login answer still delivered to this
  // screen finds the way closed and no second lobby scene is made.
  leaving = true;
  SetButtonState(playButton, false);
  engine::Director::getInstance()->replaceScene(WaitScene::CreateScene());
}
