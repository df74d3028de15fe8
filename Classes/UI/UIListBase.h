// The list filler of the lobby screens, taken as a second base beside UIBase: one row per item,
// each a clone of the sample row that the layout holds inside the list view, filled by the screen's
// SetListData. A refresh refills the rows in place, drops the surplus and appends what is missing.
#pragma once

#include <string>
#include <vector>

#include "UI/UIListBaseRows.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
}

template <class T>
class UIListBase {
 public:
  virtual ~UIListBase() = default;

  /// Builds the list from scratch: finds the list view `listName` under `root` and the sample row
  /// `rowName` under it, keeps a clone of the sample as the template row, empties the list view and
  /// adds one filled row per item. A list view or sample row that the layout lacks leaves the list
  /// empty.
  virtual void InitListData(const std::vector<T>& items, engine::Node* root, const std::string& listName,
                            const std::string& rowName) {
    rows.Restart(root, listName, rowName);
    RefreshRows(items);
  }
  /// Refills row k with item k, removes the rows past the last item, appends rows for the items
  /// past the last row, then scrolls back to the top. Nothing happens on a list never filled.
  virtual void RefreshListData(const std::vector<T>& items) {
    RefreshRows(items);
    if (engine::ListView* list = rows.GetListView()) {
      list->jumpToTop();
      list->forceLayout();
    }
  }
  /// The row at the position in display order, or null past the last one.
  virtual engine::ImageView* GetRowBlock(unsigned short row) { return rows.GetRow(row); }
  /// Fills one row from one item; `item` is valid only during the call.
  virtual void SetListData(engine::ImageView* row, const T& item, unsigned short index) = 0;
  virtual void UITouchEventList(engine::Ref*, engine::Widget::TouchEventType) {}

 private:
  void RefreshRows(const std::vector<T>& items) { rows.RefillItems(items, this, UIListBaseRows::Surplus::LastItem); }

  UIListBaseRows rows;
};
