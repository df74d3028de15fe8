// A save file read at start-up by each keep in turn.
#include <array>
#include <filesystem>

#include "App/Lifecycle.h"
#include "engine/core/FileUtils.h"
#include "fuzz/FuzzTargets.h"

namespace {
// The keeps' save files, in the order of the keep group.
constexpr std::array<const char*, 11> kSaveFiles = {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin", "f.bin",
                                                    "g.bin", "h.bin", "i.bin", "j.bin", "k.bin"};

void removeSaves() {
  const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  for (const char* name : kSaveFiles) {
    std::filesystem::remove(writable + name);
    std::filesystem::remove(writable + name + ".bad");
  }
}
}  // namespace

void FuzzSaveFile(FuzzInput input) {
  if (input.empty()) return;
  removeSaves();
  WriteWritableFile(kSaveFiles[input[0] % kSaveFiles.size()], input.subspan(1));
  CreateKeep();
  BindKeep();
  removeSaves();
}
