// The list filler that puts several items side by side in one row, each in a cell of its own: the
// cells of a row are named prefix + 1 to prefix + columns inside the sample row of the list view.
// Every refresh rebuilds all rows; cells that receive no item stay hidden.
#pragma once

#include <string>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "UI/UIListBaseRows.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
}

template <class T>
class UIListBaseEx {
 public:
  virtual ~UIListBaseEx() = default;

  /// Builds the list from scratch with `columnCount` items a row (0 is warning 1007 and counts as
  /// 1): the sample row's cells are hidden before it is kept as the template, so every new row
  /// starts with all cells hidden; then item k fills cell k % columns + 1 of row k / columns.
  virtual void InitListDataEx(const std::vector<T>& items, engine::Node* root, const std::string& listName,
                              const std::string& rowName, const std::string& prefix, unsigned short columnCount) {
    if (columnCount == 0) {
      MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "UIListBaseEx::InitListDataEx 0 columns in %s",
                                                listName.c_str());
      columnCount = 1;
    }
    cellPrefix = prefix;
    columns = columnCount;
    engine::ImageView* sample = rows.FindSample(root, listName, rowName);
    UIListBaseRows::HideCells(sample, cellPrefix, columns);
    rows.KeepTemplate(sample);
    rows.Clear();
    FillCells(items);
  }
  /// Empties the list and fills every item again; neither scrolls nor lays out.
  virtual void RefreshListDataEx(const std::vector<T>& items) {
    rows.Clear();
    cells.clear();
    FillCells(items);
  }
  /// The one-item-per-row form on whole rows, as UIListBase<T> builds it.
  virtual void InitListData(const std::vector<T>& items, engine::Node* root, const std::string& listName,
                            const std::string& rowName) {
    rows.Restart(root, listName, rowName);
    RefreshRows(items);
  }
  /// As UIListBase<T>::RefreshListData, but a surplus row is taken from its parent directly and the
  /// list is laid out without scrolling to the top.
  virtual void RefreshListData(const std::vector<T>& items) {
    RefreshRows(items);
    if (engine::ListView* list = rows.GetListView()) list->forceLayout();
  }
  /// The row at the position in display order, or null past the last one.
  virtual engine::ImageView* GetRowBlock(unsigned short row) { return rows.GetRow(row); }
  /// Fills one cell (one row in the one-item-per-row form) from one item, valid only during the call.
  virtual void SetListData(engine::ImageView* cell, const T& item, unsigned short index) = 0;
  virtual void UITouchEventList(engine::Ref*, engine::Widget::TouchEventType) {}

  /// The cells filled, in item order.
  const std::vector<engine::ImageView*>& GetCells() const { return cells; }

 private:
  void FillCells(const std::vector<T>& items) {
    rows.FillCells(items.size(), cellPrefix, columns, [this, &items](engine::ImageView* cell, size_t k) {
      cells.push_back(cell);
      SetListData(cell, items[k], static_cast<unsigned short>(k));
    });
  }
  void RefreshRows(const std::vector<T>& items) { rows.RefillItems(items, this, UIListBaseRows::Surplus::FromParent); }

  std::vector<engine::ImageView*> cells;
  unsigned short columns = 1;
  std::string cellPrefix;
  UIListBaseRows rows;
};
