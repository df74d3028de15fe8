// The items screen (UI index 17): the player's bag, three items a row with icon and count. A touch
// on an icon opens a panel with the item's name, description and icon; usable items carry a button
// that uses one of them. Each cell names its item by id, so a bag that changed since the list was
// filled can never make a cell act on another item.
#pragma once

#include <vector>

#include "Keep/PropNumberData.h"
#include "UI/UIBase.h"
#include "UI/UIListBaseEx.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
}

class UIWaitItem : public UIBase, public UIListBaseEx<PropNumberData> {
 public:
  static constexpr int kUIIndex = 17;
  static constexpr const char* kIconSheet = "Combine/ItemIcon.plist";
  static constexpr const char* kIconTexture = "Combine/ItemIcon.png";

  static UIWaitItem* create();

  /// Loads the layout and the item icons, fills the list from the bag and hides the panel.
  void InitUI() override;
  /// Shows or hides the screen; showing refills the list from the bag.
  void Show(bool show) override;
  /// One cell: the item's icon and count; the icon opens the panel, the use button (shown only for
  /// usable items) uses the item. Both carry the item id as their tag.
  void SetListData(engine::ImageView* cell, const PropNumberData& item, unsigned short index) override;

  /// The close buttons' handler, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// An icon's handler: opens the panel for the icon's item.
  void UITouchEventShowDesc(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// A use button's handler: uses the button's item.
  void UITouchEventUse(engine::Ref* sender, engine::Widget::TouchEventType type);

  /// Fills the panel with the item's name, its description broken into short lines, and its icon,
  /// and shows it.
  void ShowItemDesc(unsigned short item);
  /// Uses one of the item; the list is refilled when the bag took it, and stays as it is otherwise.
  void UseItem(unsigned short item);

 protected:
  UIWaitItem() = default;

 private:
  friend class UIBase;
  static std::vector<PropNumberData> BagItems();
  /// Refills the list from the bag; the empty bag's hint shows while there is nothing to list.
  void RefreshItems();
  /// The item id a cell's widget carries; 0 for a widget without one.
  static unsigned short ItemOf(engine::Ref* sender);

  engine::Widget* closeButton = nullptr;
  engine::Widget* descClose = nullptr;
  engine::Widget* descPanel = nullptr;
};
