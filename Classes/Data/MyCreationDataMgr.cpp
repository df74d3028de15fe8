#include "Data/MyCreationDataMgr.h"

void MyCreationDataMgr::UpdateParam() {
  for (const auto& entry : table.GetMap()) entry.second->UpdateParam();
}
