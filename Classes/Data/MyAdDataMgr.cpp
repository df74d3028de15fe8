/*
 * Finds a picture's path by id and returns a reference into the table, on a miss to the default
 * row's path.
 */
#include "Data/MyAdDataMgr.h"

const std::string& MyAdDataMgr::GetPath(uint16_t id) {
  const AdData* row = table.Find(id);
  if (row) return row->path;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_FOUND, "MyAdDataMgr::GetPath can't find %d", id);
  return table.GetDefault()->path;
}
