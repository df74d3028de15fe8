/*
 * Plays out the end of a battle: the figures and star animation first, then the ways on, the
 * treasure box and the rating request. Show() fills the card from MyBattleMgr and starts the
 * timeline, whose last frame calls OnResultAnimLastFrame() to light the buttons and build the
 * treasure panel. The bound buttons report to UITouchEvent(), which tells them apart by pointer. A
 * key, an ad or test mode leads to GetTBoxReward() on the battle manager, while the prize is drawn
 * when a UIRun_OpenTreasure command reaches RunUI(). InitUI() has to come first, since it finds
 * the widgets and hooks the last frame.
 */
#include "UI/UIGameResult.h"

#include <cstdio>
#include <string>
#include <utility>

#include "Base/CoreConstants.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Base/SafeFormat.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Data/NotifyData.h"
#include "Data/PropData.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/PropNumberData.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyPlatformMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/EmptyScene.h"
#include "Scene/WaitScene.h"
#include "engine/core/Director.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr unsigned short kWinSound = 3;
constexpr unsigned short kLoseSound = 4;
constexpr unsigned short kTreasureSound = 8;
constexpr unsigned short kOpenSound = 9;
constexpr NotifyType kNotifyOpenTreasure = 18;
constexpr NotifyType kNotifyScore = 2;
constexpr uint8_t kStarsUnknown = 128;
constexpr int kScoreChance = 20;
constexpr engine::Color3B kGrey{166, 166, 166};
constexpr engine::Color3B kWhite{255, 255, 255};

// The factory sits in a function-local static, so it exists on first use, whichever code asks
// first, and outlasts the single result screens. Until one is set it is an empty std::function,
// which PlayOn() and ShowBattleFriendUI() test as false.
UIGameResult::FriendScreenFactory& FriendFactory() {
  static UIGameResult::FriendScreenFactory factory;
  return factory;
}

MyBattleMgr* battle() { return MySingleton<MyBattleMgr>::GetInstance(); }

void Tint(engine::Button* button, const engine::Color3B& colour) {
  if (button != nullptr) button->setColor(colour);
}
}  // namespace

void UIGameResult::SetBattleFriendFactory(FriendScreenFactory factory) { FriendFactory() = std::move(factory); }

UIGameResult* UIGameResult::create() { return CreateScreen<UIGameResult>(); }

// The friend screen hangs under the work root, not under this screen, so its index must be given
// back here. The flag is set only after RegisterUI(), so an index this screen never took is left
// alone.
UIGameResult::~UIGameResult() {
  if (friendScreenMade) MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(kFriendUIIndex);
}

void UIGameResult::InitData() { friendScreenMade = false; }

void UIGameResult::BindButton(engine::Button* button) {
  if (button == nullptr) return;
  button->setTouchCallback(
      [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });
}

void UIGameResult::InitUI() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Combine/Game_UI.plist", "Combine/Game_UI.png");
  frames->addSpriteFramesWithFile("Combine/ItemPicture.plist", "Combine/ItemPicture.png");
  UIAddAniCsbWithRoot("GameResult", this, resultRoot, resultTimeline);
  engine::Layout* root = resultRoot;
  if (resultTimeline != nullptr) resultTimeline->setLastFrameCallback([this] { OnResultAnimLastFrame(); });
  nextButton = UISeekButton(root, "GameResult_Next");
  againButton = UISeekButton(root, "GameResult_Again");
  mapButton = UISeekButton(root, "GameResult_Map");
  for (engine::Button* button : {nextButton, againButton, mapButton}) {
    BindButton(button);
    Tint(button, kGrey);
  }
  tboxPanel = UISeekLayout(root, "GameResult_TBoxPanel");
  tboxButton = UISeekButton(root, "GameResult_TBox");
  BindButton(tboxButton);
  if (tboxPanel != nullptr) tboxPanel->setVisible(false);
  setVisible(false);
}

// A known command returns true even when its argument is null or the percent is ignored; false is
// left to RefuseCommand().
bool UIGameResult::RunUI(UIRunType command, void* a, void*) {
  switch (command) {
    case UIRun_SetResultPercent:
      // Once the battle is decided the figure stays the one its stars were set from.
      if (const float* percent = CommandArg<float>(a, command); percent && !battle()->IsDecided())
        ShowPercent(*percent);
      return true;
    case UIRun_OpenTreasure:
      OpenTreasure(CommandArg<PropNumberData>(a, command));
      return true;
    default:
      return RefuseCommand(command);
  }
}

void UIGameResult::Show(bool show) {
  if (show) {
    MySingleton<MyAudioMgr>::GetInstance()->RemoveBG();
    const bool won = battle()->IsPlayerWin();
    MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(won ? kWinSound : kLoseSound, false);
    // The last stage has no next one to fight.
    if (nextButton != nullptr) nextButton->setEnabled(won && battle()->HasNextStage());
    engine::Node* root = resultRoot;
    // From the decision on, RunUI() no longer accepts percents, so the final one is read from the
    // battle itself. While undecided, the text keeps what the last command wrote.
    if (battle()->IsDecided()) ShowPercent(battle()->GetResultPercent());
    // What the outcome paid: kills after it still count on the HUD but were not paid.
    const int32_t parts[4] = {battle()->GetPaidDropMoney(), battle()->GetBaseMoney(), battle()->GetStarMoney(),
                              battle()->GetBuffMoney()};
    UITextSetStringWithNumber(root, "GameResult_Data1", battle()->GetKillMonster());
    int64_t total = 0;
    // The order of parts is tied to the layout's names: i = 0 fills GameResult_Data3 with the drop
    // money and i = 3 fills GameResult_Data6 with the buff money. Parts of 100, 200, 50 and 0 put
    // 350 into GameResult_Data7. Reordering the array swaps figures on the card.
    for (int i = 0; i < 4; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "GameResult_Data%d", i + 3);
      UITextSetStringWithNumber(root, name, parts[i]);
      total += parts[i];
    }
    UITextSetStringWithNumber(root, "GameResult_Data7", static_cast<int>(total));
    uint8_t stars = battle()->GetStar();
    // Values from 128 up mean no star count and play "Result0"; a count of 3 plays "Result3".
    if (stars >= kStarsUnknown) stars = 0;
    char animation[16];
    std::snprintf(animation, sizeof animation, "Result%d", stars);
    if (resultTimeline != nullptr) resultTimeline->play(animation, false);
  }
  setVisible(show);
}

// Rounds to a whole number: 62.7 gives "63%" and 0.4 gives "0%". The comparison is also false for
// a NaN, which therefore shows as "0%".
void UIGameResult::ShowPercent(float percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f%%", percent > 0.0f ? static_cast<double>(percent) : 0.0);
  UITextSetString(resultRoot, "GameResult_Data2", text);
}

// Runs when the timeline started by Show() reaches its last frame. White only lifts the tint from
// InitUI(); whether the next button can be pressed was settled by setEnabled() in Show().
void UIGameResult::OnResultAnimLastFrame() {
  for (engine::Button* button : {nextButton, againButton, mapButton}) Tint(button, kWhite);
  // The null check keeps a replayed animation from building a second treasure panel over the
  // first.
  if (battle()->IsPlayerWin() && battle()->IsTBoxGet() && treasureRoot == nullptr) InitTreasureUI();
  MySingleton<MyNoticeMgr>::GetInstance()->ShowNotice(true);
  if (!MySingleton<MyGlobal>::GetInstance()->testMode) ShowScore();
}

void UIGameResult::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  if (sender == nextButton) {
    PlayOn(true);
  } else if (sender == againButton) {
    PlayOn(false);
  } else if (sender == mapButton) {
    engine::Director::getInstance()->replaceScene(WaitScene::CreateScene());
  } else if (sender == openButton) {
    // Test mode takes the reward at once, without key or ad. Otherwise a player who can spare a
    // key gets the choice between both, and one without goes straight to the ad.
    if (MySingleton<MyGlobal>::GetInstance()->testMode)
      OnVedioAdCompleted();
    else if (MySingleton<MyPropKeep>::GetInstance()->AddNumberCheck(PROP_TBOX_KEY, -1))
      ShowOpenTreasureMsg();
    else
      WatchAdToOpenTreasure();
  } else if (sender == closeButtons[0] || sender == closeButtons[1]) {
    ShowTreasurePanel(false);
  } else if (sender == tboxButton) {
    ShowTreasurePanel(true);
  }
}

void UIGameResult::ShowTreasurePanel(bool show) {
  if (treasureRoot == nullptr) return;
  const bool waiting = battle()->IsTBoxGet();
  treasureRoot->setVisible(show);
  // A box put away unopened stays on the result card until the player leaves the screen.
  if (tboxPanel != nullptr) tboxPanel->setVisible(!show && waiting);
  if (!show) return;
  if (openButton != nullptr) openButton->setEnabled(waiting);
  if (treasureTimeline != nullptr) treasureTimeline->play("Start", false);
}

// With a friend factory set, no scene is replaced here; the choice is handed on to the friend
// screen.
void UIGameResult::PlayOn(bool next) {
  if (FriendFactory()) {
    ShowBattleFriendUI(true);
    // ShowBattleFriendUI() has to run first, because it registers the screen this command is
    // addressed to. The argument is the address of a local parameter, so it is good only during
    // the call.
    MySingleton<MyUIMgr>::GetInstance()->RunUI(kFriendUIIndex, UIRun_SetNextStage, &next);
    return;
  }
  // The stage must be chosen before CreateScene() runs, so the new scene is built with it already
  // set. For "again" the stage is left as it is.
  if (next) battle()->SetNextStage();
  engine::Director::getInstance()->replaceScene(EmptyScene::CreateScene());
}

void UIGameResult::ShowBattleFriendUI(bool show) {
  // The screen is made once and reused on later calls. The flag goes up only after it is attached
  // and registered, so a factory that returned null is asked again next time.
  if (!friendScreenMade && FriendFactory()) {
    friendScreen = FriendFactory()();
    engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
    if (friendScreen != nullptr && root != nullptr) {
      root->addChild(friendScreen, kFriendZOrder);
      friendScreen->SetUIIndex(kFriendUIIndex);
      MySingleton<MyUIMgr>::GetInstance()->RegisterUI(kFriendUIIndex, friendScreen);
      friendScreenMade = true;
    }
  }
  UISafeShow(friendScreen, show);
}

// --- the treasure box -------------------------------------------------------------------------------

void UIGameResult::InitTreasureUI() {
  UIAddAniCsbWithRoot("GameTreasure", this, treasureRoot, treasureTimeline);
  if (treasureTimeline != nullptr) treasureTimeline->play("Start", false);
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kTreasureSound, false);
  openButton = UISeekButton(treasureRoot, "GameTreasure_Button1");
  closeButtons[0] = UISeekButton(treasureRoot, "GameTreasure_Button2");
  closeButtons[1] = UISeekButton(treasureRoot, "GameTreasure_Button3");
  for (engine::Button* button : {openButton, closeButtons[0], closeButtons[1]}) BindButton(button);
}

// Offers the two ways to open the box: the first answer spends a key, the second plays an ad. The
// title is a format that takes the number of keys held. If the notify row is missing or of type 0,
// nothing is pushed.
void UIGameResult::ShowOpenTreasureMsg() {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kNotifyOpenTreasure);
  if (row == nullptr || row->type == 0) return;
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = SafeFormat::Format(row->title, {MySingleton<MyPropKeep>::GetInstance()->GetNumber(PROP_TBOX_KEY)});
  notice.text = row->description;
  notice.firstCallback = [this](void*) { SubItemToOpenTreasure(); };
  notice.secondCallback = [this](void*) { WatchAdToOpenTreasure(); };
  // Both callbacks capture this screen, so the notice is tied to it before being pushed.
  notice.SetOwner(this);
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

void UIGameResult::SubItemToOpenTreasure() {
  if (openButton != nullptr) openButton->setEnabled(false);
  MyPropKeep* props = MySingleton<MyPropKeep>::GetInstance();
  // The key is checked again because the notice may have been open for a while since
  // UITouchEvent() looked. The reward comes only after the key has really been taken.
  if (!props->AddNumberCheck(PROP_TBOX_KEY, -1) || !props->AddNumber(PROP_TBOX_KEY, -1)) return;
  battle()->GetTBoxReward();
}

// The button goes off before the ad starts, so a second touch cannot ask for another one. The
// reward is requested only from the completion callback.
void UIGameResult::WatchAdToOpenTreasure() {
  if (openButton != nullptr) openButton->setEnabled(false);
  MySingleton<MyPlatformMgr>::GetInstance()->ShowVideoAd(this, [this] { OnVedioAdCompleted(); });
}

void UIGameResult::OnVedioAdCompleted() { battle()->GetTBoxReward(); }

// Draws the prize and grants nothing. An item "Gem" with number 5 reads "Gem x5"; the text is cut
// at 159 bytes, so a very long name would lose its count. An item without a data row still plays
// the opening animation and sound.
void UIGameResult::OpenTreasure(const PropNumberData* item) {
  if (item == nullptr) return;
  const PropData* row = MySingleton<MyPropDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(item->item));
  const std::string name = row != nullptr ? row->name : "";
  UIImageViewLoadTexture(treasureRoot, "GameTreasure_Item", row != nullptr ? row->path : "");
  char text[160];
  std::snprintf(text, sizeof text, "%s x%d", name.c_str(), item->number);
  UITextSetString(treasureRoot, "GameTreasure_ItemName", text);
  if (treasureTimeline != nullptr) treasureTimeline->play("Open", false);
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kOpenSound, false);
}

// --- the rating request -----------------------------------------------------------------------------

void UIGameResult::ShowScore() {
  if (!battle()->IsPlayerWin() || MySingleton<MyAchieveKeep>::GetInstance()->IsScored()) return;
  // Remainders 0 to 19 pass and 20 to 99 return, so about one won battle in five asks, until the
  // player has confirmed once.
  if (NextRandom() % 100 >= kScoreChance) return;
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kNotifyScore);
  if (row == nullptr || row->type == 0) return;
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = row->title;
  notice.text = row->description;
  notice.firstCallback = [this](void* user) { OnConfirmScore(user); };
  notice.SetOwner(this);
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

// Records the consent, not an actual rating: from here on IsScored() makes ShowScore() return
// early. A request that was not confirmed leaves the mark unset and may come again.
void UIGameResult::OnConfirmScore(void*) {
  MySingleton<MyAchieveKeep>::GetInstance()->SetScored();
  engine::UrlOpener::getInstance()->openURL(kStorePageUrl);
}
