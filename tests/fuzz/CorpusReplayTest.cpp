// Every input kept under tests/fuzz/corpus/ (the seeds and each input a fuzz run found at fault)
// replayed through its fuzz target in the ordinary suite, so a fault once mended stays mended
// under every compiler and sanitizer the suite runs with.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Mgr/ServiceFixture.h"
#include "fuzz/FuzzTargets.h"

namespace {
struct Target {
  const char* corpus;
  void (*run)(FuzzInput);
};

const Target kTargets[] = {{"save", FuzzSaveFile},       {"table", FuzzTable},
                           {"layout", FuzzLayout},       {"sprite-sheet", FuzzSpriteSheet},
                           {"manifest", FuzzManifest},   {"server-reply", FuzzServerReply},
                           {"facebook-reply", FuzzFacebookReply}, {"store-answer", FuzzStoreAnswer},
                           {"ledger", FuzzLedger},       {"friend-picture", FuzzFriendPicture}};

std::vector<std::filesystem::path> corpusOf(const char* name) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TIBOLO_SOURCE_DIR) / "tests/fuzz/corpus" / name))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpusTest : public ServiceTest, public ::testing::WithParamInterface<Target> {};

TEST_P(FuzzCorpusTest, EveryKeptInputRunsThroughItsTarget) {
  const std::vector<std::filesystem::path> files = corpusOf(GetParam().corpus);
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<uint8_t> bytes = bytesOf(file);
    GetParam().run(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           std::string name = info.param.corpus;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });
}  // namespace
