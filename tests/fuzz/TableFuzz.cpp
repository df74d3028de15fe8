// One table file replaced, then every table and keep read again as a restart does.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "App/Lifecycle.h"
#include "Base/MySingleton.h"
#include "App/SingletonTable.h"
#include "Data/DataReaderBase.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/TableMgr.h"
#include "engine/core/FileUtils.h"
#include "fuzz/FuzzTargets.h"

namespace {
/// Every table file the data managers read, by name (so that an input's first byte keeps naming its
/// table when managers are reordered).
const std::vector<std::string>& tablePaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> found = {MyEffectDataMgr::kPath};
    for (const SingletonEntry* member : GroupOrder(SingletonGroup::DataMgr, LifecycleStep::Create)) {
      if (auto* table = dynamic_cast<TableMgr*>(member->instance())) found.emplace_back(table->GetFilePath());
    }
    std::sort(found.begin(), found.end());
    return found;
  }();
  return paths;
}

}  // namespace

void FuzzTable(FuzzInput input) {
  if (input.empty()) return;
  const std::string& path = tablePaths()[input[0] % tablePaths().size()];
  const std::string copy = engine::FileUtils::getInstance()->getHotUpdateRoot() + path;
  const bool hadCopy = std::filesystem::exists(copy);
  const std::string previous = hadCopy ? engine::FileUtils::readWholeFile(copy) : std::string();
  WriteWritableFile("Res/" + path, input.subspan(1));
  // A restart: the keeps let go of the rows, every table is read again, then the keeps are read
  // from no save file and bound to the new rows.
  DestroyKeep();
  DestroyDataMgr();
  DataReaderBase::ResetUnread();
  LoadDataMgr();
  BindDataMgr();
  const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  for (char name = 'a'; name <= 'k'; ++name) std::filesystem::remove(writable + name + ".bin");
  CreateKeep();
  BindKeep();
  if (hadCopy) {
    WriteWritableFile("Res/" + path, FuzzInput(reinterpret_cast<const uint8_t*>(previous.data()), previous.size()));
  } else {
    std::filesystem::remove(copy);
  }
}
