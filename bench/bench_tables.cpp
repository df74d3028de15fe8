// Loading every game table (rows built, chains cloned, templates freed) beside a plain RapidJSON
// parse of the same table files, measured in the same run and printed as a ratio.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "App/Lifecycle.h"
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

}  // namespace

int main(int argc, char** argv) {
  InitializeRepeated(&argc, argv);
  RatioReporter reporter({std::make_pair(std::string("BM_LoadAllTables"), std::string("BM_PlainParseOfTheTableFiles"))});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
