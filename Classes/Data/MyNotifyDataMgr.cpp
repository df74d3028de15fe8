/*
 * Keeps type 0 out of the notice table, at loading and when adding.
 */
#include "Data/MyNotifyDataMgr.h"

uint32_t MyNotifyDataMgr::InitData() {
  uint32_t rows = DataMgr::InitData();
  table.Erase(0);
  return rows;
}

void MyNotifyDataMgr::AddData(const NotifyData& row) {
  if (row.type != 0) table.Store(std::make_unique<NotifyData>(row));
}
