// Loading every game table (rows built, chains cloned, templates freed) beside a plain RapidJSON
// parse of the same table files, and loading a hostile effect table of conditions nested one in
// another (almost every row refused, each naming the refused row before it) beside a plain parse of
// that file; each measured in the same run and printed as a ratio.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "App/Lifecycle.h"
#include "Base/MySingleton.h"
#include "Data/MyEffectDataMgr.h"
#include "RatioReporter.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace {
const std::vector<std::string> kTables = {
    "Data/Message.json",  "Data/AD.json",       "Data/Audio.json",       "Data/Notify.json",
    "Data/EffectAnim.json", "Data/Intensify.json", "Data/Gift.json",       "Data/Talent.json",
    "Data/SkillSet.json", "Data/Skill.json",    "Data/SkillRes.json",    "Data/SkillLv.json",
    "Data/Demon.json",    "Data/DemonUP.json",  "Data/DemonD.json",      "Data/DemonEgg.json",
    "Data/ItemData.json", "Data/Event.json",    "Data/Achievement.json", "Data/Mission.json",
    "Data/Monster.json",  "Data/Level.json",    "Data/TBox.json"};

void UseSampleData() {
  engine::DeviceLog::setEcho(false);
  engine::FileUtils::getInstance()->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
}

constexpr int kNestedRows = 10000;

/// A resource root holding only "Data/SkillSet.json": a passive trigger, then kNestedRows - 1
/// conditions each holding the row before it, so every row past the nesting bound is refused. The
/// directory goes at exit.
class NestedTable {
 public:
  NestedTable() {
    char pattern[] = "/tmp/bench_tables.XXXXXX";
    if (!mkdtemp(pattern)) return;
    root = std::string(pattern) + "/";
    std::filesystem::create_directories(root + "Data");
    std::ofstream out(root + MyEffectDataMgr::kPath);
    out << R"([{"SkillSetID": 1, "SkillSet_Type": 502})";
    for (int id = 2; id <= kNestedRows; ++id)
      out << R"(, {"SkillSetID": )" << id << R"(, "SkillSet_Type": 301, "SkillSet_Data1": 0, "SkillSet_Data2": [)"
          << id - 1 << R"(], "SkillSet_Data3": []})";
    out << "]";
  }
  ~NestedTable() {
    if (!root.empty()) std::filesystem::remove_all(root);
  }
  std::string root;
};

const std::string& NestedTableRoot() {
  static const NestedTable table;
  return table.root;
}

/// False, with the benchmark skipped, when the table could not be written.
bool UseNestedTable(benchmark::State& state) {
  engine::DeviceLog::setEcho(false);
  if (NestedTableRoot().empty()) {
    state.SkipWithError("no temporary directory for the nested table");
    return false;
  }
  engine::FileUtils::getInstance()->setResourceRoot(NestedTableRoot());
  return true;
}

void BM_LoadNestedEffectTable(benchmark::State& state) {
  if (!UseNestedTable(state)) return;
  MyEffectDataMgr* effects = MySingleton<MyEffectDataMgr>::GetInstance();
  for (auto _ : state) {
    benchmark::DoNotOptimize(effects->InitData());
    effects->ClearData();
  }
}

void BM_PlainParseOfTheNestedTable(benchmark::State& state) {
  if (!UseNestedTable(state)) return;
  for (auto _ : state) {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(MyEffectDataMgr::kPath);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    benchmark::DoNotOptimize(doc.IsArray());
  }
}

void BM_LoadAllTables(benchmark::State& state) {
  UseSampleData();
  for (auto _ : state) {
    LoadDataMgr();
    DestroyDataMgr();
  }
}

void BM_PlainParseOfTheTableFiles(benchmark::State& state) {
  UseSampleData();
  auto* files = engine::FileUtils::getInstance();
  for (auto _ : state) {
    for (const std::string& table : kTables) {
      std::string text = files->getStringFromFile(table);
      rapidjson::Document doc;
      doc.Parse(text.c_str(), text.size());
      benchmark::DoNotOptimize(doc.IsArray());
    }
  }
}

BENCHMARK(BM_LoadAllTables);
BENCHMARK(BM_PlainParseOfTheTableFiles);
BENCHMARK(BM_LoadNestedEffectTable);
BENCHMARK(BM_PlainParseOfTheNestedTable);

}  // namespace

int main(int argc, char** argv) {
  InitializeRepeated(&argc, argv);
  RatioReporter reporter(
      {std::make_pair(std::string("BM_LoadAllTables"), std::string("BM_PlainParseOfTheTableFiles")),
       std::make_pair(std::string("BM_LoadNestedEffectTable"), std::string("BM_PlainParseOfTheNestedTable"))});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
