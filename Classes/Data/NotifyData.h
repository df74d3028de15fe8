// One row of "Data/Notify.json": a notice's kind, its message box panel, and its title and
// description texts (either may be a format its raiser fills, through SafeFormat).
#pragma once

#include <string>

#include "Mgr/NoticeData.h"

class DataRow;

struct NotifyData {
  NotifyData() = default;
  explicit NotifyData(DataRow& row);
  NotifyType GetKey() const { return type; }

  NotifyType type = 0;
  NotifyShowType showType = 0;
  std::string title;
  std::string description;
};
