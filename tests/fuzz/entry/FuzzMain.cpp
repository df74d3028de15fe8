// The game a fuzz program runs its target in: started as the launch starts it, with the packaged
// resources, a scratch writable directory that goes at exit, a fixed seed and no network (the HTTP
// client is shut down, so requests a handler makes are refused at once and never answered).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "App/Lifecycle.h"
#include "Base/Random.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "fuzz/FuzzTargets.h"

namespace {
std::string scratch;

void removeScratch() { std::filesystem::remove_all(scratch); }

void prepare() {
  engine::DeviceLog::setEcho(false);
  engine::HttpClient::getInstance()->shutdown();
  std::string pattern = (std::filesystem::temp_directory_path() / "tibolo-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  scratch = pattern;
  std::atexit(removeScratch);
  engine::FileUtils::getInstance()->setWritablePath(scratch);
  engine::FileUtils::getInstance()->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
#ifdef TIBOLO_FUZZ_SEED_TABLES
  // The table target reads every table for each input: the tables stand as their small seeds, so
  // that an input costs a few milliseconds.
  for (const auto& seed : std::filesystem::directory_iterator(std::string(TIBOLO_SOURCE_DIR) + "/tests/fuzz/corpus/table")) {
    const std::string name = seed.path().filename().string();
    if (name.rfind("seed-", 0) != 0) continue;
    const std::string bytes = engine::FileUtils::readWholeFile(seed.path().string());
    if (bytes.empty()) continue;
    WriteWritableFile("Res/Data/" + name.substr(5) + ".json",
                      FuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()) + 1, bytes.size() - 1));
  }
#endif
  CreateAll();
  SeedRandom(1);
  LoadAll();
  BindAll();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIBOLO_FUZZ_TARGET(FuzzInput(data, size));
  return 0;
}
