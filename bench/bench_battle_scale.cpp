// A battle at scale: a stage built here, whose one long wave draws every kind of the monster table,
// fought with 100, 400 and 1,600 monsters alive at once. Its own rounds spawn nothing; before each
// frame the benchmark tops the field up to its count at seeded points, and a skill is fired every
// half second as the HUD fires a touch, so that projectiles and summons are out beside the
// monsters. Every frame after the field has filled is timed; each count prints its median and worst
// frame as a share of the 16.7 ms frame and its median frame per unit alive; each count is fought
// five times, and the run closes with the least median share of each count and the cost per unit
// at each count over that at the smallest (the least of each count's five), measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "BattleBench.h"

#include "Data/MonsterData.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/StageData.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Scene/EmptyScene.h"

namespace {
using namespace battle_bench;

constexpr int kFillFrames = 120;   // frames that fill the field before timing starts
constexpr int kTimedFrames = 600;  // ten seconds of battle

/// The last sample stage with its waves replaced by one that lasts longer than the benchmark and
/// whose rounds spawn nothing, over every kind of the monster table but the bonus runner.
const StageData* ScaleStage() {
  static StageData stage;
  if (!stage.waves.empty()) return &stage;
  MyStageDataMgr* stages = MySingleton<MyStageDataMgr>::GetInstance();
  stage = *stages->GetData(static_cast<uint16_t>(stages->GetDataSize()));
  stage.roundCost = stage.roundCostGrowth = 0;
  stage.bonusChance = 0;
  stage.totalTime = 3600.0f;
  stage.roundTime = 1.0f;
  WaveData wave;
  for (const auto& [id, kind] : MySingleton<MyMonsterDataMgr>::GetInstance()->GetMap())
    if (id != 0 && id != MyMonsterDataMgr::kBonusRunnerID) wave.monsterIds.push_back(id);
  stage.waves = {wave};
  return &stage;
}

/// Links monsters of the wave's kinds at seeded points of the field until `alive` are on it.
void TopUp(const StageData& stage, uint16_t alive) {
  MyBattleMgr* battle = MySingleton<MyBattleMgr>::GetInstance();
  BattleScene* scene = battle->GetBattleScene();
  if (scene == nullptr || scene->GetWaveKinds().empty()) return;
  const auto& kinds = scene->GetWaveKinds();
  const float top = MySingleton<MyScreenMgr>::GetInstance()->GetWorkHeight();
  MyItemMgr* items = MySingleton<MyItemMgr>::GetInstance();
  while (battle->GetMonstersLeft() < alive) {
    const MonsterData* kind = kinds[static_cast<size_t>(NextRandom()) % kinds.size()];
    const engine::Vec2 point(20.0f + static_cast<float>(NextRandom() % 601),
                             300.0f + static_cast<float>(NextRandom() % static_cast<int32_t>(top - 300.0f)));
    if (items->LinkMonster(kind, point, stage.monsterLevel) == nullptr) return;
  }
}

/// The least median frame per unit alive in microseconds over the repetitions, by count, for the
/// closing ratios: a shared machine only ever adds time.
std::map<int, double> perUnitMicros;
/// The least median frame share over the repetitions, by count.
std::map<int, double> medianShares;

void BM_BattleAtScale(benchmark::State& state) {
  LaunchGame("tibolo-bench-battle-scale");
  const auto alive = static_cast<uint16_t>(state.range(0));
  engine::Director* director = engine::Director::getInstance();
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  const StageData* stage = ScaleStage();
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    SeedRandom(7);
    MySingleton<MyBattleMgr>::GetInstance()->SetStage(stage);
    director->replaceScene(EmptyScene::CreateScene());
    director->mainLoopStep();  // the battle-entry scene asks for the battle
    director->mainLoopStep();  // the battle begins
    state.ResumeTiming();
    for (int frame = 0; frame < kFillFrames + kTimedFrames && states->GetGameState() == GameState_Running; ++frame) {
      TopUp(*stage, alive);
      if (frame % kFireEvery == 0) FireSeededSkill();
      const auto start = std::chrono::steady_clock::now();
      director->mainLoopStep();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (frame >= kFillFrames) frames.push_back(ms);
    }
  }
  if (frames.empty()) {
    state.SkipWithError("the battle ended before the field was full");
    return;
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  const FrameSummary summary(frames);
  state.counters["median_share_pct"] = summary.MedianSharePct();
  state.counters["worst_share_pct"] = summary.WorstSharePct();
  const double micros = 1000.0 * summary.median / alive;
  perUnitMicros[alive] = perUnitMicros.count(alive) ? std::min(perUnitMicros[alive], micros) : micros;
  medianShares[alive] = medianShares.count(alive) ? std::min(medianShares[alive], summary.MedianSharePct()) : summary.MedianSharePct();
  state.counters["us_per_unit"] = micros;
  state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(BM_BattleAtScale)->Arg(100)->Arg(400)->Arg(1600)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  battle_bench::RunThenClose(&argc, argv);
  for (const auto& [alive, share] : medianShares)
    std::printf("least median frame at %d alive = %.1f %% of 16.7 ms\n", alive, share);
  if (!perUnitMicros.empty()) {
    const auto& [smallest, base] = *perUnitMicros.begin();
    for (const auto& [alive, micros] : perUnitMicros)
      if (alive != smallest && base > 0.0)
        std::printf("ratio cost per unit at %d / at %d = %.2f\n", alive, smallest, micros / base);
  }
  return 0;
}
