/*
 * Runs the settings hub: two volume switches, five child screens, a request to the lobby and three
 * web pages. Touches on all the buttons arrive at one handler, which finds the button's position
 * in `buttons` and passes it to OnButton as a ButtonId. Child screens go through OpenChild, which
 * builds them from the kChildren table when first shown and reuses them afterwards. The volumes
 * live in the settings keep, not here; the switches only picture what was last stored.
 */
#include "UI/UIWaitSet.h"

#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Keep/MySetKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIWaitFriend.h"
#include "UI/UIWaitGift.h"
#include "UI/UIWaitIns.h"
#include "UI/UIWaitItem.h"
#include "UI/UIWaitMonster.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;
constexpr int kLobbyIndex = 7;
const char* const kSheet = "Combine/WaitSetSwitch_UI.plist";
const char* const kSheetTexture = "Combine/WaitSetSwitch_UI.png";
// The three pages the hub opens in the browser.
const char* const kFacebookPageUrl = "https://www.facebook.com/tibolo.game";
const char* const kMoreGamesUrl = "https://tibolo.example.com/games";
const char* const kForumUrl = "https://forum.tibolo.example.com/board/tibolo";
}  // namespace

// The rows must follow the order of the Child enum, because one position serves both this table
// and `children`. Among the first four screens the draw order rises by 100, so a later one covers
// an earlier one when both are open.
const std::array<UIWaitSet::ChildInfo, UIWaitSet::Child_Count> UIWaitSet::kChildren = {{
    {"ShowWaitMonster", "UIWaitMonster", UIWaitMonster::kUIIndex, 32000, &MakeChild<UIWaitMonster>},
    {"ShowWaitItem", "UIWaitItem", UIWaitItem::kUIIndex, 32100, &MakeChild<UIWaitItem>},
    {"ShowWaitGift", "UIWaitGift", UIWaitGift::kUIIndex, 32200, &MakeChild<UIWaitGift>},
    {"ShowWaitIns", "UIWaitIns", UIWaitIns::kUIIndex, 32300, &MakeChild<UIWaitIns>},
    {"ShowWaitFriend", "UIWaitFriend", UIWaitFriend::kUIIndex, UIWaitFriend::kZOrder, &MakeChild<UIWaitFriend>},
}};

// The names must follow the order of ButtonId, since UITouchEvent casts the position to the id.
// Two names swapped here would swap what the two buttons do.
const std::array<const char*, UIWaitSet::Button_Count> UIWaitSet::kButtonNames = {
    "WaitSet_Close", "WaitSet_Music", "WaitSet_Sound", "WaitSet_AD",       "WaitSet_MonsterData", "WaitSet_Item",
    "WaitSet_Gift",  "WaitSet_Ins",   "WaitSet_Friends", "WaitSet_FB",     "WaitSet_MoreGame",    "WaitSet_Gamer"};

UIWaitSet* UIWaitSet::create() { return CreateScreen<UIWaitSet>(); }

UIWaitSet::~UIWaitSet() {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  for (const ChildInfo& child : kChildren) ui->UnregisterUI(child.uiIndex);
}

void UIWaitSet::InitData() { children = {}; }

void UIWaitSet::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture);
  engine::Layout* root = UIAddCsb("WaitSet", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  for (size_t i = 0; i < kButtonNames.size(); ++i) {
    buttons[i] = UISeekButton(root, kButtonNames[i]);
    // A button missing from the layout stays null in its place, so the positions of the others
    // still match their ids.
    if (buttons[i] != nullptr) buttons[i]->setTouchCallback(onTouch);
  }
  if (MySingleton<MyGlobal>::GetInstance()->testMode && buttons[Button_Gamer] != nullptr)
    buttons[Button_Gamer]->setVisible(false);
  MySetKeep* settings = MySingleton<MySetKeep>::GetInstance();
  // The setters write the stored value back unchanged and pick the matching pictures. They have to
  // follow the loop above: before it the switches are still null and ShowSwitch would skip them.
  SetSoundVolume(static_cast<float>(settings->GetEffectVolume()));
  SetMusicVolume(static_cast<float>(settings->GetMusicVolume()));
}

void UIWaitSet::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  // A null sender would match the first button the layout lacks, so it is turned away here.
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  // The click comes before the button's action, so a touch that turns the effects off asks for its
  // sound while the old volume is still stored.
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  for (size_t i = 0; i < buttons.size(); ++i)
    if (sender == buttons[i]) return OnButton(static_cast<ButtonId>(i));
}

void UIWaitSet::OnButton(ButtonId id) {
  engine::UrlOpener* browser = engine::UrlOpener::getInstance();
  switch (id) {
    case Button_Close:
      Show(false);
      break;
    case Button_Music:
      SwitchMusicVolume();
      break;
    case Button_Sound:
      SwitchSoundVolume();
      break;
    case Button_AD: {
      // The lobby gets the address of a local, which is valid only during this call; a receiver
      // must read the value at once and not keep the pointer.
      bool open = true;
      MySingleton<MyUIMgr>::GetInstance()->RunUI(kLobbyIndex, UIRun_ShowWaitAd, &open);
      break;
    }
    case Button_MonsterData:
      ShowWaitMonster(true);
      break;
    case Button_Item:
      ShowWaitItem(true);
      break;
    case Button_Gift:
      ShowWaitGift(true);
      break;
    case Button_Ins:
      ShowWaitIns(true);
      break;
    case Button_Friends:
      ShowWaitFriend(true);
      break;
    case Button_FB:
      browser->openURL(kFacebookPageUrl);
      break;
    case Button_MoreGame:
      browser->openURL(kMoreGamesUrl);
      break;
    case Button_Gamer:
      browser->openURL(kForumUrl);
      break;
    // This is the number of buttons, not a button; the case is here so that the switch names every
    // value of the enum.
    case Button_Count:
      break;
  }
}

void UIWaitSet::OpenChild(Child child, bool show) {
  // `show` is tested too, so a request to hide a screen that was never opened does not build it.
  if (show && children[child].get() == nullptr) {
    const ChildInfo& info = kChildren[child];
    if (info.factory == nullptr) {
      MySingleton<MyDebug>::GetInstance()->Log(LOG_LOADING, "UIWaitSet::%s %s is not in this version", info.opener,
                                               info.screen);
      return;
    }
    UIBase* screen = info.factory();
    engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
    // The reference is still unset here, so the next opening tries again from the start.
    if (screen == nullptr || root == nullptr) return;
    root->addChild(screen, info.zOrder);
    screen->SetUIIndex(static_cast<unsigned short>(info.uiIndex));
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(info.uiIndex, screen);
    // The reference is stored last, so a screen found in `children` has already been attached and
    // registered.
    children[child] = screen;
  }
  UISafeShow(children[child].get(), show);
}

void UIWaitSet::ShowWaitMonster(bool show) { OpenChild(Child_Monster, show); }

void UIWaitSet::ShowWaitItem(bool show) { OpenChild(Child_Item, show); }

void UIWaitSet::ShowWaitGift(bool show) { OpenChild(Child_Gift, show); }

void UIWaitSet::ShowWaitIns(bool show) { OpenChild(Child_Ins, show); }

void UIWaitSet::ShowWaitFriend(bool show) { OpenChild(Child_Friend, show); }

// Null can mean two things: the index belongs to none of the five children, or its screen does not
// exist at the moment.
UIBase* UIWaitSet::GetChildScreen(int uiIndex) const {
  for (size_t i = 0; i < kChildren.size(); ++i)
    if (kChildren[i].uiIndex == uiIndex) return children[i].get();
  return nullptr;
}

// Any level other than 0 counts as on. A stored 0.4 goes to 0 and the next touch gives 1, so the
// earlier level does not come back.
void UIWaitSet::SwitchMusicVolume() {
  SetMusicVolume(MySingleton<MySetKeep>::GetInstance()->GetMusicVolume() == 0.0 ? 1.0f : 0.0f);
}

void UIWaitSet::SwitchSoundVolume() {
  SetSoundVolume(MySingleton<MySetKeep>::GetInstance()->GetEffectVolume() == 0.0 ? 1.0f : 0.0f);
}

void UIWaitSet::SetMusicVolume(float volume) {
  MySingleton<MySetKeep>::GetInstance()->SetMusicVolume(volume);
  ShowSwitch(buttons[Button_Music], volume == 0.0f, {kMusicOn, kMusicOnPressed, kMusicOff, kMusicOffPressed});
}

void UIWaitSet::SetSoundVolume(float volume) {
  MySingleton<MySetKeep>::GetInstance()->SetEffectVolume(volume);
  ShowSwitch(buttons[Button_Sound], volume == 0.0f, {kSoundOn, kSoundOnPressed, kSoundOff, kSoundOffPressed});
}

// Each look carries its own pressed picture, so both are exchanged together; otherwise a switch
// that is off would flash its on picture while touched.
void UIWaitSet::ShowSwitch(engine::Button* button, bool off, const SwitchLook& look) {
  if (button == nullptr) return;
  button->loadTextures(off ? look.off : look.on, off ? look.offPressed : look.onPressed, "",
                       engine::Widget::TextureResType::Plist);
}
