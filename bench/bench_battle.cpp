// The heaviest battle of the sample data, replayed headless: the last stage on a player who knows
// every skill, from its first round to its last (boss) wave, with a skill fired at a seeded point of
// the field every half second as the HUD fires a touch, so that projectiles and summons are out
// beside the monsters. Every frame of the replay is timed; the run prints the median and the worst
// frame as a share of the 16.7 ms frame and the process's peak memory, and, as the baseline measured
// in the same run, a frame of an empty scene.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "App/Lifecycle.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Base/ServerSettings.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/SkillData.h"
#include "Data/StageData.h"
#include "Battle/Player.h"
#include "Effect/EffectPassInfo.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MySkillKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Scene/BattleScene.h"
#include "Scene/EmptyScene.h"
#include "UI/UIGame.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/scene/Scene.h"

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kFireEvery = 30;  // frames: a touch every half second
constexpr float kWidth = 640.0f, kHeight = 1136.0f;

/// The game's singletons over the shipped tables, a scratch writable directory and a view of the
/// design size; once per process.
void LaunchGame() {
  static bool launched = false;
  if (launched) return;
  launched = true;
  engine::DeviceLog::setEcho(false);
  const std::filesystem::path writable = std::filesystem::temp_directory_path() / "tibolo-bench-battle";
  std::filesystem::remove_all(writable);
  std::filesystem::create_directories(writable);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
  files->setWritablePath(writable.string() + "/");
  ServerSettings::SetServerHost("http://127.0.0.1:9");  // a closed port: nothing leaves the machine
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::create("bench", engine::Size(kWidth, kHeight));
  view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
  director->setOpenGLView(view);
  MyGlobal* global = MySingleton<MyGlobal>::GetInstance();
  global->showLobbyTutorial = global->showBattleTutorial = false;
  CreateAll();
  UIGame::InstallBattleScreens();  // the HUD, the field's layers, pause and result are drawn too
  LoadAll();
  BindAll();
  StartAll();
  // A defence line that holds to the end, so the replay reaches the last wave with the field full.
  MySingleton<MyPetKeep>::GetInstance()->_AddBlood(100000000);
  MySkillKeep* skills = MySingleton<MySkillKeep>::GetInstance();
  for (const auto& [kind, row] : MySingleton<MySkillDataMgr>::GetInstance()->GetMap())
    if ((*skills)[kind] == 0) skills->LearnSkill(kind);
}

/// Fires the chain of a skill picked by the generator at a point of the upper field, as the HUD
/// does for a touch.
void FireSeededSkill() {
  BattleScene* scene = MySingleton<MyBattleMgr>::GetInstance()->GetBattleScene();
  if (scene == nullptr || scene->GetPlayer() == nullptr) return;
  const auto& table = MySingleton<MySkillDataMgr>::GetInstance()->GetMap();
  if (table.empty()) return;
  auto row = table.begin();
  std::advance(row, NextRandom() % static_cast<int32_t>(table.size()));
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(row->first);
  if (skill == nullptr || !skill->effect) return;
  EffectPassInfo info;
  info.skill = skill;
  info.source = scene->GetPlayer();
  info.position = engine::Vec2(40.0f + static_cast<float>(NextRandom() % 560),
                               400.0f + static_cast<float>(NextRandom() % 600));
  MySingleton<MyBattleMgr>::GetInstance()->AddSkillUseRecord(skill);
  MySingleton<MyItemMgr>::GetInstance()->LinkEffect(skill->effect.get(), info);
}

/// The median battle frame and the mean empty-scene frame, in milliseconds, for the closing ratio.
double medianBattleFrame = 0.0;
double emptySceneFrame = 0.0;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_HeaviestBattleFrame(benchmark::State& state) {
  LaunchGame();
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
  std::sort(frames.begin(), frames.end());
  state.counters["frames"] = static_cast<double>(frames.size());
  medianBattleFrame = frames[frames.size() / 2];
  state.counters["median_share_pct"] = 100.0 * medianBattleFrame / kFrameMs;
  state.counters["worst_share_pct"] = 100.0 * frames.back() / kFrameMs;
  state.counters["peak_MB"] = PeakMegabytes();
}

/// The baseline: one frame of the engine over an empty scene.
void BM_EmptySceneFrame(benchmark::State& state) {
  LaunchGame();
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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::Director::getInstance()->reset();
  DestroyAll();
  if (emptySceneFrame > 0.0)
    std::printf("ratio median battle frame / empty scene frame = %.1f\n", medianBattleFrame / emptySceneFrame);
  return 0;
}
