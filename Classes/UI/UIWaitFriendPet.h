// The pet popup (UI index 22): one pet in full, a friend's support pet or one of the player's own:
// its animated figure, rank stars, attack and HP, its name, and a list of its talents, where a talent
// that raises a skill shows that skill at the talent's level and every other talent is summed into
// one line per talent group. The screen that opens it first builds it (Build); it stays for the
// scene and answers commands 27 and 28.
#pragma once

#include <cstdint>
#include <map>

#include "UI/TalentDisplayData.h"
#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
class ListView;
}  // namespace engine

class PlayerPet;
class SupportPet;
struct SkillData;

class UIWaitFriendPet : public UIBase {
 public:
  static constexpr int kUIIndex = 22;
  static constexpr int kZOrder = 63000;

  static UIWaitFriendPet* create();
  /// Builds the popup under the work root at draw order 63000 and registers it under UI index 22
  /// when no screen is registered there; returns whether one is registered now. Openers then send
  /// it command 27 or 28.
  static bool Build();
  /// Releases the three row templates.
  ~UIWaitFriendPet() override;

  /// Command 27 shows a SupportPet, 28 a PlayerPet; any other is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;
  void InitData() override;
  /// Loads the layout, takes the list's three sample rows as templates and empties the list.
  void InitUI() override;

  /// Rebuilds the whole popup for the pet and shows it; a null pet does nothing.
  void ShowPetData(const SupportPet* pet);
  void ShowPetData(const PlayerPet* pet);
  /// The close button's handler, on a touch that ends on it.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

 protected:
  UIWaitFriendPet() = default;

 private:
  friend class UIBase;

  template <class Pet>
  void ShowPet(const Pet& pet);
  /// Appends one skill panel: skill `kind` at `level`.
  void AddSkillPanel(uint16_t kind, uint8_t level);
  /// Shows the digits of the skill's element code in the panel's four element slots.
  static void ShowElements(engine::Node* panel, const SkillData* skill);
  void AddGroupLines(const std::map<uint16_t, TalentDisplayData>& lines);
  /// A clone of `sample` appended to the talent list; null without a sample or list.
  engine::ImageView* AppendClone(engine::ImageView* sample);

  engine::ListView* talentList = nullptr;
  engine::ImageView* nameTemplate = nullptr;
  engine::ImageView* skillTemplate = nullptr;
  engine::ImageView* groupTemplate = nullptr;
};
