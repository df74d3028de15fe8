// The short interface texts: the table "Data/Message.json".
#pragma once

#include <string>

#include "Data/DataMgr.h"
#include "Data/MsgData.h"

class MyMsgDataMgr : public DataMgr<uint16_t, MsgData> {
 public:
  static constexpr const char* kName = "MyMsgDataMgr";
  static constexpr const char* kPath = "Data/Message.json";

  /// The text of `id`; a miss is warning 105 "MyMsgDataMgr::GetContent can't find %d" and "".
  const std::string& GetContent(uint16_t id);

 protected:
  MyMsgDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
