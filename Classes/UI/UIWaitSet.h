// The settings hub (UI index 8), behind the lobby's menu button: switches music and sound effects on
// and off, opens the monster collection, the items, the gift box, the instructions and the friends
// screen above itself, asks the lobby for the promotions and opens three web pages in the browser.
#pragma once

#include <array>

#include "UI/UIBase.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
}

class UIWaitSet : public UIBase {
 public:
  static constexpr int kUIIndex = 8;
  /// The pictures of the two switches: normal and pressed, on and off.
  static constexpr const char* kMusicOn = "Resources/UI/WaitSet/set-03.png";
  static constexpr const char* kMusicOnPressed = "Resources/UI/WaitSet/set-03a.png";
  static constexpr const char* kMusicOff = "Resources/UI/WaitSet/set-03b.png";
  static constexpr const char* kMusicOffPressed = "Resources/UI/WaitSet/set-03c.png";
  static constexpr const char* kSoundOn = "Resources/UI/WaitSet/set-04.png";
  static constexpr const char* kSoundOnPressed = "Resources/UI/WaitSet/set-04a.png";
  static constexpr const char* kSoundOff = "Resources/UI/WaitSet/set-04b.png";
  static constexpr const char* kSoundOffPressed = "Resources/UI/WaitSet/set-04c.png";

  static UIWaitSet* create();
  /// Unregisters the child screens' UI indices 16 to 20, built or not.
  ~UIWaitSet() override;

  /// Marks the five child screens as not built.
  void InitData() override;
  /// Loads the layout, attaches the twelve buttons, hides the forum link in test mode and shows the
  /// stored volumes on their switches.
  void InitUI() override;
  /// The handler of the twelve buttons, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

  // Openers of the child screens: each builds its screen at its first opening (added to the work
  // root above the hub and registered under its UI index), then shows or hides it. A screen this
  // version does not have is reported in the log and nothing opens.
  void ShowWaitMonster(bool show);
  void ShowWaitItem(bool show);
  void ShowWaitGift(bool show);
  void ShowWaitIns(bool show);
  void ShowWaitFriend(bool show);

  /// Turns the volume on when it is exactly 0, else off.
  void SwitchMusicVolume();
  void SwitchSoundVolume();
  /// Stores the volume in the settings keep and shows it on its switch (off pictures for 0).
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);

  /// The child screen of a UI index once built, else null.
  UIBase* GetChildScreen(int uiIndex) const;

 protected:
  UIWaitSet() = default;

 private:
  friend class UIBase;
  enum Child { Child_Monster, Child_Item, Child_Gift, Child_Ins, Child_Friend, Child_Count };
  /// One child screen: its opener's and class's names for the log, its UI index, its draw order and
  /// its factory (null while this version has no such screen).
  struct ChildInfo {
    const char* opener;
    const char* screen;
    int uiIndex;
    int zOrder;
    UIBase* (*factory)();
  };
  static const std::array<ChildInfo, Child_Count> kChildren;
  template <class Screen>
  static UIBase* MakeChild() {
    return Screen::create();
  }

  enum ButtonId {
    Button_Close, Button_Music, Button_Sound, Button_AD, Button_MonsterData, Button_Item, Button_Gift, Button_Ins,
    Button_Friends, Button_FB, Button_MoreGame, Button_Gamer, Button_Count
  };
  static const std::array<const char*, Button_Count> kButtonNames;

  /// A switch's pictures: normal and pressed, on and off.
  struct SwitchLook {
    const char* on;
    const char* onPressed;
    const char* off;
    const char* offPressed;
  };

  void OpenChild(Child child, bool show);
  static void ShowSwitch(engine::Button* button, bool off, const SwitchLook& look);
  void OnButton(ButtonId id);

  std::array<engine::Button*, Button_Count> buttons{};
  std::array<engine::WeakRef<UIBase>, Child_Count> children{};
};
