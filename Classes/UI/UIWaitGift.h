// The gift box screen (UI index 18): the presents waiting in the gift box, one row each with the
// item's icon, name and amount, the reason it was given and a check box. The player receives the
// ticked presents or all of them; the items go to the bag and a notice confirms. A counter shows
// how many presents wait, against 50.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Keep/OnePresentKeep.h"
#include "UI/UIBase.h"
#include "UI/UIListBase.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
}

class UIWaitGift : public UIBase, public UIListBase<OnePresentKeep> {
 public:
  static constexpr int kUIIndex = 18;
  /// The size of the box the counter shows against; it caps nothing.
  static constexpr int kBoxSize = 50;
  /// The notice that confirms a receive.
  static constexpr int kReceivedNotify = 9;

  static UIWaitGift* create();

  /// Loads the layout and the item icons, attaches the buttons, fills the rows and the counter.
  void InitUI() override;
  /// One row: the item's icon, "name x amount", the reason text and an unticked check box that
  /// carries the row's index. A present whose item has no row is left blank and cannot be ticked.
  void SetListData(engine::ImageView* row, const OnePresentKeep& present, unsigned short index) override;

  /// The three buttons' handler, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// Keeps the selection: a ticked row's index is added, an unticked one's removed.
  void UICheckBoxEvent(engine::Ref* sender, engine::CheckBox::EventType type);

  /// Refills the rows from the box and the counter.
  void RefreshGiftList();
  /// Receives the ticked presents, empties the selection, refreshes and confirms; nothing happens
  /// while nothing is ticked.
  void Receive();
  /// Receives every present, as Receive; nothing happens while the box is empty.
  void ReceiveAll();
  /// Pushes the confirming notice.
  void ShowReceiveMsg();

  const std::set<uint16_t>& GetSelection() const { return selection; }

 protected:
  UIWaitGift() = default;

 private:
  friend class UIBase;
  /// The presents as the rows show them; notes the uid of each in rowUids.
  std::vector<OnePresentKeep> Presents();
  /// The counter, and the empty box's hint while nothing waits.
  void RefreshCounter();

  engine::Widget* closeButton = nullptr;
  engine::Widget* receiveButton = nullptr;
  engine::Widget* receiveAllButton = nullptr;
  std::set<uint16_t> selection;
  /// The uid of the present each row shows, by row index, as of the last fill.
  std::vector<uint32_t> rowUids;
};
