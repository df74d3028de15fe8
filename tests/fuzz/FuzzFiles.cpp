/*
 * Puts an input on disk under the writable directory, where the game's readers look for it; a file
 * already there is replaced whole.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"
#include "fuzz/FuzzTargets.h"

void WriteWritableFile(const std::string& name, FuzzInput bytes) {
  const std::filesystem::path path = engine::FileUtils::getInstance()->getWritablePath() + name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
