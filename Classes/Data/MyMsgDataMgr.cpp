/*
 * Finds a text by id and returns a reference into the table, on a miss to the default row's text.
 */
#include "Data/MyMsgDataMgr.h"

const std::string& MyMsgDataMgr::GetContent(uint16_t id) {
  const MsgData* row = table.Find(id);
  if (row) return row->content;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_FOUND, "MyMsgDataMgr::GetContent can't find %d", id);
  return table.GetDefault()->content;
}
