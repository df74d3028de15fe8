/*
 * Passes a parameter refresh on to each creation row in the table.
 */
#include "Data/MyCreationDataMgr.h"

void MyCreationDataMgr::UpdateParam() {
  for (auto& entry : table.GetRows()) entry.second->UpdateParam();
}
