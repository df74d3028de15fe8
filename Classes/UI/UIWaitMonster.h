// The monster collection (UI index 16): every kind of the monster table, one row per hundred of
// their ids, titled with the first one's map and showing their icons. An icon opens a panel with
// the monster's figure, its five resistances as bars and three texts; previous and next step
// through all monsters in id order, stopping at either end.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "UI/UIBase.h"
#include "UI/UIListBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
}
struct MonsterData;

class UIWaitMonster : public UIBase, public UIListBase<std::list<const MonsterData*>> {
 public:
  static constexpr int kUIIndex = 16;

  static UIWaitMonster* create();

  /// The running icon tag and the monster shown start at 0.
  void InitData() override;
  /// Loads the monster icons and the layout, fills one row per group and hides the panel.
  void InitUI() override;
  /// Shows or hides the screen, then scrolls the list back to its top.
  void Show(bool show) override;
  /// One row: the group's icons in id order, each tagged with its monster's index in id order, and
  /// the first monster's map as the title. Icon slots the group does not fill are hidden.
  void SetListData(engine::ImageView* row, const std::list<const MonsterData*>& group, unsigned short index) override;

  /// The buttons' handler, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// An icon's handler: shows the icon's monster.
  void UITouchEventReceiveMonster(engine::Ref* sender, engine::Widget::TouchEventType type);

  /// Fills the panel with the monster's figure, bars and texts and shows it.
  void ShowMonster(const MonsterData* monster);
  /// Shows the monster at the index in id order; an index past the last changes nothing.
  void ShowMonsterByIndex(unsigned short index);
  /// The next (or the previous) monster in id order; nothing at either end.
  void ShowNextMonsterData(bool next);

  unsigned short GetCurrentMonster() const { return currentMonster; }

  /// Groups the rows by MonsterID / 100 in ascending id, a group no longer than `slots` (a longer
  /// one goes on in the next row under the same title).
  static std::vector<std::list<const MonsterData*>> GroupMonsters(size_t slots);

 protected:
  UIWaitMonster() = default;

 private:
  friend class UIBase;
  /// How many icon slots the sample row holds.
  static size_t CountSlots(engine::Node* row);

  engine::Widget* closeButton = nullptr;
  engine::Widget* panel = nullptr;
  engine::Widget* panelClose = nullptr;
  engine::Widget* previousButton = nullptr;
  engine::Widget* nextButton = nullptr;
  size_t slots = 0;
  unsigned short nextIconTag = 0;
  unsigned short currentMonster = 0;
};
