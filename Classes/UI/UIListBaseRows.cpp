/*
 * Keeps a list view and a vector of its rows in step: the view holds the rows as children, the
 * vector holds plain pointers to them in the same order, so each step that adds or drops a row
 * touches both. The sample row is cloned into a template before the list is emptied, because
 * emptying takes the sample out as well. New rows are clones of that template, and a callback
 * supplied by the caller puts the item into each.
 */
#include "UI/UIListBaseRows.h"

#include <algorithm>

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

UIListBaseRows::~UIListBaseRows() { KeepTemplate(nullptr); }

engine::ImageView* UIListBaseRows::FindSample(engine::Node* root, const std::string& listName,
                                              const std::string& rowName) {
  listView = engine::Widget::seek<engine::ListView>(root, listName);
  return engine::Widget::seek<engine::ImageView>(listView, rowName);
}

// The clone has no parent to hold it, so it is retained here and released when another sample
// replaces it or the destructor passes null.
void UIListBaseRows::KeepTemplate(engine::ImageView* sample) {
  if (templateRow != nullptr) templateRow->release();
  templateRow = sample != nullptr ? static_cast<engine::ImageView*>(sample->clone()) : nullptr;
  if (templateRow != nullptr) templateRow->retain();
}

void UIListBaseRows::Clear() {
  rows.clear();
  if (listView != nullptr) listView->removeAllChildren(true);
}

void UIListBaseRows::Restart(engine::Node* root, const std::string& listName, const std::string& rowName) {
  KeepTemplate(FindSample(root, listName, rowName));
  Clear();
}

engine::ImageView* UIListBaseRows::AppendRow() {
  if (listView == nullptr || templateRow == nullptr) return nullptr;
  auto* row = static_cast<engine::ImageView*>(templateRow->clone());
  rows.push_back(row);
  listView->appendItem(row);
  return row;
}

void UIListBaseRows::Refill(size_t n, const Fill& fill, Surplus how) {
  if (listView == nullptr) return;
  // The old count is taken before rows are dropped. With 5 rows and n = 3, rows 0 to 2 are
  // refilled, two go, and the append loop starting at 5 does not run; with 2 rows and n = 4, rows
  // 2 and 3 are appended.
  const size_t old = rows.size();
  for (size_t i = 0; i < std::min(old, n); ++i) fill(rows[i], i);
  while (rows.size() > n) {
    engine::ImageView* surplus = rows.back();
    rows.pop_back();
    if (how == Surplus::LastItem)
      listView->removeLastItem();
    else
      surplus->removeFromParent(true);
  }
  for (size_t j = old; j < n; ++j)
    if (engine::ImageView* row = AppendRow()) fill(row, j);
}

void UIListBaseRows::FillCells(size_t n, const std::string& prefix, unsigned short columns, const Fill& fill) {
  for (size_t k = 0; k < n; ++k) {
    const auto column = static_cast<unsigned short>(k % columns);
    // With 3 columns, item 4 has column 1 and lands in the second cell of row 1, which item 3
    // opened. The lookup counts from row 0, so the vector must be empty when the fill starts.
    engine::ImageView* row = column == 0 ? AppendRow() : GetRow(k / columns);
    auto* cell = engine::Widget::seek<engine::ImageView>(row, CellName(prefix, static_cast<unsigned short>(column + 1)));
    if (cell == nullptr) continue;
    cell->setVisible(true);
    fill(cell, k);
  }
}

void UIListBaseRows::HideCells(engine::ImageView* row, const std::string& prefix, unsigned short columns) {
  // The counter is an int because an unsigned short would wrap at 65535 columns and the loop would
  // not end.
  for (int column = 1; column <= columns; ++column)
    if (engine::Node* cell = engine::Widget::seekByName(row, CellName(prefix, static_cast<unsigned short>(column))))
      cell->setVisible(false);
}

engine::ImageView* UIListBaseRows::GetRow(size_t position) const {
  return position < rows.size() ? rows[position] : nullptr;
}

std::string UIListBaseRows::CellName(const std::string& prefix, unsigned short column) {
  return prefix + std::to_string(column);
}
