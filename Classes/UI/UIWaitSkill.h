// The skills screen (UI index 13): the player's four own skills with their level, name and
// level-dependent description, and the upgrade of a learned skill by one level for the money and
// diamonds the skill-level table asks, confirmed through the message box.
#pragma once

#include <cstdint>

#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
}

class UIWaitSkill : public UIBase {
 public:
  static constexpr int kUIIndex = 13;
  /// The skill kinds the screen shows: 1 to kSkillCount.
  static constexpr uint16_t kSkillCount = 4;
  static constexpr uint8_t kMaxLevel = 30;

  static UIWaitSkill* create();

  /// Adds the screen's sheet, loads the layout, binds the close button and fills the four skills.
  void InitUI() override;
  /// Sets the visibility and tells the lobby to raise or lower the skills button.
  void Show(bool show) override;
  /// Fills the widgets of one skill: level and name, description, the next level's costs and the
  /// upgrade button; an unlearned skill shows level 1 in grey with a locked button.
  void RefreshSkillDataUI(uint16_t kind);

  /// The close button, on a touch that ends on it.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// An upgrade button, on a touch that ends on it: when the skill its tag names can rise and the
  /// player can pay, asks to confirm the price (UpgradeSkillConfirmed); otherwise only the click.
  void UITouchEventLvUp(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// The confirmed upgrade: checks again, upgrades, plays the upgrade sound and refreshes the skill.
  /// False, with nothing changed, when the skill cannot rise or the player cannot pay any more.
  bool UpgradeSkillConfirmed(uint16_t kind);

 protected:
  UIWaitSkill() = default;

 private:
  friend class UIBase;
  engine::Button* closeButton = nullptr;
};
