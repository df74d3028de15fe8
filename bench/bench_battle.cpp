// The heaviest battle of the sample data, replayed headless: the last stage on a player who knows
// every skill, from its first round to its last (boss) wave, with a skill fired at a seeded point of
// the field every half second as the HUD fires a touch, so that projectiles and summons are out
// beside the monsters. Every frame of the replay is timed; the run prints the median and the worst
// frame as a share of the 16.7 ms frame and the process's peak memory, and, as the baseline measured
// in the same run, a frame of an empty scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "BattleBench.h"

#include "Data/MyStageDataMgr.h"
#include "Data/StageData.h"
#include "Mgr/MyGameStateMgr.h"
#include "Scene/EmptyScene.h"
#include "engine/scene/Scene.h"

namespace {
using namespace battle_bench;

/// The median battle frame and the mean empty-scene frame, in milliseconds, for the closing ratio.
double medianBattleFrame = 0.0;
double emptySceneFrame = 0.0;

void BM_HeaviestBattleFrame(benchmark::State& state) {
  LaunchGame("tibolo-bench-battle");
  engine::Director* director = engine::Director::getInstance();
  MyStageDataMgr* stages = MySingleton<MyStageDataMgr>::GetInstance();
  const auto last = static_cast<uint16_t>(stages->GetDataSize());
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    SeedRandom(7);
    MySingleton<MyBattleMgr>::GetInstance()->SetStage(last);
    const StageData* stage = MySingleton<MyBattleMgr>::GetInstance()->GetStage();
    director->replaceScene(EmptyScene::CreateScene());
    director->mainLoopStep();  // the battle-entry scene asks for the battle
    director->mainLoopStep();  // the battle begins
    const int total = static_cast<int>((stage->totalTime + 5.0f) * 60.0f);
    state.ResumeTiming();
    MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
    for (int frame = 0; frame < total && states->GetGameState() == GameState_Running; ++frame) {
      if (frame % kFireEvery == 0) FireSeededSkill();
      const auto start = std::chrono::steady_clock::now();
      director->mainLoopStep();
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  if (frames.empty()) return;
  state.counters["frames"] = static_cast<double>(frames.size());
  const FrameSummary summary(frames);
  medianBattleFrame = summary.median;
  state.counters["median_share_pct"] = summary.MedianSharePct();
  state.counters["worst_share_pct"] = summary.WorstSharePct();
  state.counters["peak_MB"] = PeakMegabytes();
}

/// The baseline: one frame of the engine over an empty scene.
void BM_EmptySceneFrame(benchmark::State& state) {
  LaunchGame("tibolo-bench-battle");
  engine::Director* director = engine::Director::getInstance();
  director->replaceScene(engine::Scene::create());
  director->mainLoopStep();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) director->mainLoopStep();
  const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) emptySceneFrame = total / static_cast<double>(state.iterations());
}

// The baseline first: a battle scene left while it runs keeps its units stepping.
BENCHMARK(BM_EmptySceneFrame);
BENCHMARK(BM_HeaviestBattleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  battle_bench::RunThenClose(&argc, argv);
  if (emptySceneFrame > 0.0)
    std::printf("ratio median battle frame / empty scene frame = %.1f\n", medianBattleFrame / emptySceneFrame);
  return 0;
}
