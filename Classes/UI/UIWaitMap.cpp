/*
 * Builds one button per entry of the stage table and lets the player's record decide how each one
 * looks. The pictures are chosen once, while InitUI walks the table; from then on a button's tag
 * carries its stage. A finished touch hands that tag to the battle manager, and only a stage the
 * manager accepts leads on to the pre-battle screen. That screen is built on demand, put under the
 * work root and kept for later touches.
 */
#include "UI/UIWaitMap.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/MyStageDataMgr.h"
#include "Keep/MyAchieveKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIWaitBattleFriend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;
/// Every eighth stage is a boss stage.
constexpr uint16_t kBossEvery = 8;

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
}  // namespace

// The order is tied to the Picture enum, since a picture is found at group + entry + stars; an
// entry added or moved here shifts the ones behind it. A boss stage cleared with 2 stars takes 11
// + 3 + 2 = 16 (map-2c2), and 11 + 7 + 2 = 20 (map-2d2) while pressed.
const std::array<const char*, 22> UIWaitMap::kPictures = {
    "Resources/UI/WaitLevel/Map/map-1.png",   "Resources/UI/WaitLevel/Map/map-1a.png",
    "Resources/UI/WaitLevel/Map/map-1b.png",  "Resources/UI/WaitLevel/Map/map-1c.png",
    "Resources/UI/WaitLevel/Map/map-1c1.png", "Resources/UI/WaitLevel/Map/map-1c2.png",
    "Resources/UI/WaitLevel/Map/map-1c3.png", "Resources/UI/WaitLevel/Map/map-1d.png",
    "Resources/UI/WaitLevel/Map/map-1d1.png", "Resources/UI/WaitLevel/Map/map-1d2.png",
    "Resources/UI/WaitLevel/Map/map-1d3.png", "Resources/UI/WaitLevel/Map/map-2.png",
    "Resources/UI/WaitLevel/Map/map-2a.png",  "Resources/UI/WaitLevel/Map/map-2b.png",
    "Resources/UI/WaitLevel/Map/map-2c.png",  "Resources/UI/WaitLevel/Map/map-2c1.png",
    "Resources/UI/WaitLevel/Map/map-2c2.png", "Resources/UI/WaitLevel/Map/map-2c3.png",
    "Resources/UI/WaitLevel/Map/map-2d.png",  "Resources/UI/WaitLevel/Map/map-2d1.png",
    "Resources/UI/WaitLevel/Map/map-2d2.png", "Resources/UI/WaitLevel/Map/map-2d3.png",
};

UIWaitMap* UIWaitMap::create() { return CreateScreen<UIWaitMap>(); }

UIWaitMap::~UIWaitMap() { MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(UIWaitBattleFriend::kUIIndex); }

void UIWaitMap::InitData() {
  battleFriend = {};
  battleFriendBuilt = false;
}

void UIWaitMap::InitUI() {
  // SetStageButton loads its pictures as Plist frames, so the sheet has to be in the frame cache
  // before the loop below.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  engine::Layout* root = UIAddCsb("WaitLevelMap", this);
  closeButton = UISeekButton(root, "WaitLevelMap_Close");
  if (closeButton != nullptr)
    closeButton->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });

  const uint16_t last = MySingleton<MyAchieveKeep>::GetInstance()->GetLastStage();
  const size_t stages = MySingleton<MyStageDataMgr>::GetInstance()->GetDataSize();
  for (size_t i = 0; i < stages; ++i) {
    // Table indices start at 0 and tags at 1, so index 0 belongs to the button tagged 1.
    const int tag = static_cast<int>(i + 1);
    engine::Button* button = engine::Widget::seekTag<engine::Button>(root, tag);
    // A button missing from the layout costs only its own stage: it is logged and the loop goes
    // on.
    if (button == nullptr) {
      debug()->Warn(RESULT_NOT_FOUND, "UIWaitMap::InitUI no button for stage %d", tag);
      continue;
    }
    button->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventLevel(sender, type); });
    SetStageButton(button, static_cast<uint16_t>(i), last);
  }
}

// With `last` = 5, indices 0 to 4 (stages 1 to 5) look up their record, index 5 (stage 6) is the
// next to play, and 6 upwards is locked.
void UIWaitMap::SetStageButton(engine::Button* button, uint16_t i, uint16_t last) const {
  // The index counts from 0, so the remainder 7 marks stages 8, 16, 24 and so on.
  const size_t group = i % kBossEvery == kBossEvery - 1 ? Picture_BossOffset : 0;
  const auto picture = [group](size_t entry) { return kPictures[group + entry]; };
  if (i > last) {
    button->loadTextures(picture(Picture_Locked), picture(Picture_Locked), picture(Picture_Locked),
                         engine::Widget::TextureResType::Plist);
    // The touch handler looks only at the tag, so disabling the button is what keeps a touch on a
    // locked stage from reaching SetStage.
    button->setEnabled(false);
    return;
  }
  // Records are asked for by stage number, hence i + 1. The next stage gets -1 without a lookup
  // and so falls through to the open pictures. The test for 0 to 3 also keeps the index inside its
  // block of four: a 4 would turn Picture_Cleared into Picture_ClearedPressed.
  const int stars = i < last ? MySingleton<MyAchieveKeep>::GetInstance()->GetStageRecord(i + 1) : -1;
  if (stars >= 0 && stars <= 3) {
    // A cleared stage shows its best grade.
    button->loadTextures(picture(Picture_Cleared + stars), picture(Picture_ClearedPressed + stars), "",
                         engine::Widget::TextureResType::Plist);
  } else {
    // The next stage to play, and a stage reached whose record reads not cleared: open.
    button->loadTextures(picture(Picture_Next), picture(Picture_NextPressed), "", engine::Widget::TextureResType::Plist);
  }
  button->setEnabled(true);
}

void UIWaitMap::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender != nullptr && sender == closeButton) Show(false);
}

void UIWaitMap::UITouchEventLevel(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  // The tag must fit 16 bits before the cast, or 65537 would choose stage 1.
  if (tag <= 0 || tag > UINT16_MAX) return;
  if (MySingleton<MyBattleMgr>::GetInstance()->SetStage(static_cast<uint16_t>(tag))) ShowBattleFriendUI(true);
}

void UIWaitMap::ShowBattleFriendUI(bool show) {
  // A null reference leads to a new screen even if one was built before.
  if (!battleFriendBuilt || battleFriend.get() == nullptr) {
    UIWaitBattleFriend* screen = UIWaitBattleFriend::create();
    engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
    // Nothing has been recorded at this point, so the next call tries to build the screen again.
    if (screen == nullptr || root == nullptr) return;
    root->addChild(screen, UIWaitBattleFriend::kZOrder);
    screen->SetUIIndex(UIWaitBattleFriend::kUIIndex);
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(UIWaitBattleFriend::kUIIndex, screen);
    battleFriend = screen;
    battleFriendBuilt = true;
  }
  battleFriend.get()->Show(show);
}
