// The rows of a list view that the list fillers build from one template row: finding the list and
// its sample row, cloning rows and cells, and refilling the rows in place. UIListBase<T> and
// UIListBaseEx<T> hand the filling of each row or cell to their screen.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ImageView;
class ListView;
class Node;
}  // namespace engine

class UIListBaseRows {
 public:
  /// Fills one row or cell with the item at the index.
  using Fill = std::function<void(engine::ImageView* widget, size_t index)>;
  /// How a refill takes a surplus row away: as the list view's last item, or from its parent.
  enum class Surplus { LastItem, FromParent };

  UIListBaseRows() = default;
  /// Lets go of the template row; the rows belong to the list view.
  ~UIListBaseRows();
  UIListBaseRows(const UIListBaseRows&) = delete;
  UIListBaseRows& operator=(const UIListBaseRows&) = delete;

  /// Finds and keeps the list view named `listName` under `root`; returns the image view named
  /// `rowName` under it, or null (also when there is no list view).
  engine::ImageView* FindSample(engine::Node* root, const std::string& listName, const std::string& rowName);
  /// Keeps a clone of `sample` (null: none) as the template row, in place of an earlier one.
  void KeepTemplate(engine::ImageView* sample);
  /// Removes every child of the list view with clean-up and forgets the rows.
  void Clear();
  /// FindSample, KeepTemplate of the sample found, then Clear: the start of a one-item-per-row fill.
  void Restart(engine::Node* root, const std::string& listName, const std::string& rowName);
  /// A clone of the template added as the list view's last item and the last row; null without a
  /// list view or a template row.
  engine::ImageView* AppendRow();
  /// Refills the first min(rows, n) rows in place, takes the rows past n away and appends rows up
  /// to n, filling each with its index. Nothing happens on a list that was never found.
  void Refill(size_t n, const Fill& fill, Surplus how);
  /// Refill with `items`, each row filled by the list's SetListData(row, item, index).
  template <class T, class List>
  void RefillItems(const std::vector<T>& items, List* list, Surplus how) {
    Refill(
        items.size(),
        [&items, list](engine::ImageView* row, size_t k) { list->SetListData(row, items[k], static_cast<unsigned short>(k)); },
        how);
  }
  /// Fills `n` items into rows of `columns` cells named prefix + 1 to prefix + columns: item k
  /// goes to cell k % columns + 1 of row k / columns, a new row opening at every column 0. A row
  /// without that cell skips the item. `fill` gets each cell, shown, with its item's index.
  /// `columns` must be at least 1.
  void FillCells(size_t n, const std::string& prefix, unsigned short columns, const Fill& fill);
  /// Hides the cells prefix + 1 to prefix + columns of `row`.
  static void HideCells(engine::ImageView* row, const std::string& prefix, unsigned short columns);

  /// The row at the position in display order, or null past the last one.
  engine::ImageView* GetRow(size_t position) const;
  size_t GetRowCount() const { return rows.size(); }
  engine::ListView* GetListView() const { return listView; }

 private:
  static std::string CellName(const std::string& prefix, unsigned short column);

  engine::ListView* listView = nullptr;
  std::vector<engine::ImageView*> rows;
  engine::ImageView* templateRow = nullptr;
};
