// The stage map (UI index 9): one button per stage of the stage table, tagged with its LevelID.
// Stages not reached yet are locked, the next one to play is open and highlighted, cleared ones show
// their best star grade, and every eighth stage is drawn as a boss stage. A touch on an open stage
// chooses it for the next battle and opens the pre-battle screen, which this map builds once and
// owns for the lobby's life.
#pragma once

#include <array>
#include <cstdint>

#include "UI/UIBase.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
}  // namespace engine

class UIWaitBattleFriend;

class UIWaitMap : public UIBase {
 public:
  static constexpr int kUIIndex = 9;
  /// The map's own sheet of stage buttons and friend-row markers.
  static constexpr const char* kSheet = "Combine/WaitLevel_UI.plist";
  static constexpr const char* kTexture = "Combine/WaitLevel_UI.png";

  /// The 22 button pictures: entries 0 to 10 for normal stages, 11 to 21 the same for boss stages.
  enum Picture {
    Picture_Locked = 0,
    Picture_Next = 1,
    Picture_NextPressed = 2,
    Picture_Cleared = 3,  // + stars
    Picture_ClearedPressed = 7,  // + stars
    Picture_BossOffset = 11,
  };
  static const std::array<const char*, 22> kPictures;

  static UIWaitMap* create();
  /// Unregisters the pre-battle screen (UI index 10).
  ~UIWaitMap() override;

  void InitData() override;
  /// Loads the layout and sets every stage button up from the player's record.
  void InitUI() override;

  /// The close button's handler, on a touch that ends on it.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// Every stage button's handler: on a touch that ends on it, chooses the stage of its tag and,
  /// when the battle manager took it, opens the pre-battle screen.
  void UITouchEventLevel(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// Builds the pre-battle screen at the first call (under the work root at draw order 62000, UI
  /// index 10) and shows or hides it.
  void ShowBattleFriendUI(bool show);

  UIWaitBattleFriend* GetBattleFriend() const { return battleFriend.get(); }

 protected:
  UIWaitMap() = default;

 private:
  friend class UIBase;

  /// Sets the button of stage index `i` up for the player's `last` stage reached.
  void SetStageButton(engine::Button* button, uint16_t i, uint16_t last) const;

  engine::Button* closeButton = nullptr;
  engine::WeakRef<UIWaitBattleFriend> battleFriend;
  bool battleFriendBuilt = false;
};
