// What one picture of the screen costs at the phone's 720 x 1280 frame, beside the budget of a frame
// shown at 60 a second: the lobby a new player reaches, and the first stage's battle ten seconds in,
// its monsters walking down the field under the HUD and an element orb's trails in the air. Each is measured beside filling the frame's
// pixels once, and each cost is printed as a share of the 16.7 ms of a frame; the window needs it
// well under a quarter. With a display, the window's whole frame in the battle is measured too: the
// step, the drawing and the picture put on the window, its median frame on the wall clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/GameApplication.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "Scene/EmptyScene.h"
#include "RatioReporter.h"
#include "SceneQuery.h"
#include "ScreenSteps.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "WindowFront.h"
#include "engine/ui/Widget.h"

namespace {
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

engine::Director* director() { return engine::Director::getInstance(); }

using bench::Shown;
using bench::StepUntil;
using bench::TapIfShown;

/// The game launched on a fresh writable directory, in the 720 x 1280 view; removed at the end.
class LaunchedGame {
 public:
  LaunchedGame() {
    char pattern[] = "/tmp/bench_render.XXXXXX";
    if (mkdtemp(pattern)) dir = std::string(pattern) + "/";
    engine::FileUtils::getInstance()->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
    engine::FileUtils::getInstance()->setWritablePath(dir);
    director()->setOpenGLView(engine::GLView::create("Tibolo", engine::Size(720, 1280)));
    app = std::make_unique<GameApplication>();
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
  }
  ~LaunchedGame() {
    app.reset();
    director()->reset();
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
  LaunchedGame(const LaunchedGame&) = delete;
  LaunchedGame& operator=(const LaunchedGame&) = delete;


 private:
  std::string dir;
  std::unique_ptr<GameApplication> app;
};

/// Particles alive under the node.
size_t ParticlesUnder(const engine::Node* node) {
  size_t n = 0;
  if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(node)) n += system->getParticles().size();
  for (const engine::Node* child : node->getChildren()) n += ParticlesUnder(child);
  return n;
}

size_t ParticlesShown() {
  const engine::Scene* scene = director()->getRunningScene();
  return scene ? ParticlesUnder(scene) : 0;
}

/// A finger held on the field and swept across it, as a player fights, until an element orb takes
/// off with its trails (at most half a minute); the finger is then lifted and the trails grow while
/// the orb flies.
void FightUntilParticlesFly() {
  auto* touches = director()->getTouchDispatcher();
  const float y = 1280.0f * 0.45f;
  touches->injectBegan(engine::Vec2(60.0f, y));
  for (int frame = 0; frame < 1800 && ParticlesShown() == 0; ++frame) {
    const float phase = static_cast<float>(frame % 180) / 90.0f;
    touches->injectMoved(engine::Vec2(60.0f + 600.0f * (phase < 1.0f ? phase : 2.0f - phase), y));
    director()->mainLoopStep();
  }
  touches->injectEnded(engine::Vec2(60.0f, y));
  StepUntil([] { return ParticlesShown() >= 40; }, 30);
}

/// Starts the first stage's battle from the lobby, as the stage map does, puts the first battle's
/// instructions away, lets the monsters walk down for ten seconds, and fights until an orb's trails
/// are out; whether the battle runs.
bool EnterMidBattle() {
  // The lobby benchmarks step the lobby as many frames as their time asks, each drawing from the
  // game's generator: seeded here, the battle is the same one in every run, one whose field shakes
  // in a third of the window benchmark's frames.
  SeedRandom(5);
  MyBattleMgr* battle = MySingleton<MyBattleMgr>::GetInstance();
  battle->SetStage(1);
  if (!battle->GetStage()) return false;
  director()->replaceScene(EmptyScene::CreateScene());
  const auto inBattle = [] {
    const engine::Scene* scene = director()->getRunningScene();
    return scene && scene->getName() == "BattleScene";
  };
  if (!StepUntil(inBattle, 300)) return false;
  StepUntil([] { return false; }, 30);
  TapIfShown("UIGame", "GameTeaching");
  StepUntil([] { return false; }, 600);
  FightUntilParticlesFly();
  return inBattle();
}

engine::FramePicture picture;
/// The game is launched once for the whole run: its singletons live for the process, as on the phone.
bool lobbyReached = false;

void Draw(benchmark::State& state) {
  for (auto _ : state) {
    if (!engine::Renderer::draw(&picture)) state.SkipWithError("the renderer drew nothing");
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}

/// The floor under every picture: the frame's pixels filled once, black.
void BM_FillFrame(benchmark::State& state) {
  std::vector<uint32_t> pixels(720 * 1280);
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), 0u);
    benchmark::DoNotOptimize(pixels.data());
  }
}

void BM_DrawLobby(benchmark::State& state) {
  if (!lobbyReached) return state.SkipWithError("the lobby did not come");
  Draw(state);
}

/// A frame as the window runs it: the lobby steps one frame, then its picture is drawn.
void BM_StepAndDrawLobby(benchmark::State& state) {
  if (!lobbyReached) return state.SkipWithError("the lobby did not come");
  for (auto _ : state) {
    director()->mainLoopStep();
    engine::Renderer::draw(&picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}

/// Whether the battle runs, entered by the first battle benchmark that runs (whichever a filter keeps).
bool InBattle() {
  static const bool entered = lobbyReached && EnterMidBattle();
  return entered && director()->getRunningScene()->getName() == "BattleScene";
}

void BM_DrawMidBattle(benchmark::State& state) {
  if (!InBattle()) return state.SkipWithError("the battle did not start");
  Draw(state);
  state.counters["particles"] = static_cast<double>(ParticlesShown());
}

/// A battle frame as the window runs it: the battle steps one frame, then its picture is drawn.
void BM_StepAndDrawMidBattle(benchmark::State& state) {
  if (!InBattle()) return state.SkipWithError("the battle did not start");
  for (auto _ : state) {
    director()->mainLoopStep();
    engine::Renderer::draw(&picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  state.counters["particles"] = static_cast<double>(ParticlesShown());
}

/// The window's whole frame in a battle, as a player sees it: one step, the picture drawn where it
/// changed, put on the window and presented, for ten seconds of the battle's frames from where the
/// drawing alone was measured (before the battle is stepped further), the field shaking as it is hit. Timed on the wall clock (the display's server does part of the work) frame
/// by frame; the median frame is its counter, beside the share of frames shaking and the mean share
/// of the frame put on the window. Needs a display (an X11 one, such as Xvfb's).
void BM_WindowFrameMidBattle(benchmark::State& state) {
  if (!InBattle()) return state.SkipWithError("the battle did not start");
  static std::unique_ptr<WindowFront> front;
  std::string error;
  if (!front) {
    front = std::make_unique<WindowFront>();
    if (!front->Open("Tibolo", 720, 1280, &error)) {
      front.reset();
      return state.SkipWithError(("no window: " + error).c_str());
    }
  }
  // Frames of a battle already decided (its result showing) would tell nothing of a battle's.
  if (!MySingleton<MyGameStateMgr>::GetInstance()->IsGameStart())
    return state.SkipWithError("the battle was decided before it was measured");
  // The first frame goes on the window whole.
  front->Show();
  const MyTimeMgr* time = MySingleton<MyTimeMgr>::GetInstance();
  std::vector<double> frames;
  double shaking = 0.0, shown = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    director()->mainLoopStep();
    front->Show();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    frames.push_back(took.count());
    state.SetIterationTime(took.count() / 1000.0);
    shaking += time->GetShakeRemaining() != MyTimeMgr::kShakeOff ? 1.0 : 0.0;
    shown += front->ShownShare();
  }
  std::sort(frames.begin(), frames.end());
  if (frames.empty()) return;
  const auto count = static_cast<double>(frames.size());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["shaking"] = shaking / count;
  state.counters["shown"] = shown / count;

}

BENCHMARK(BM_FillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLobby)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAndDrawLobby)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMidBattle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameMidBattle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);
BENCHMARK(BM_StepAndDrawMidBattle)->Unit(benchmark::kMillisecond);

/// Ratios over filling the frame, and each frame's CPU time (the machine may be shared) as a share of
/// the frame budget.
class BudgetReporter : public RatioReporter {
 public:
  BudgetReporter()
      : RatioReporter({{"BM_DrawLobby", "BM_FillFrame"},
                       {"BM_DrawMidBattle", "BM_FillFrame"},
                       {"BM_StepAndDrawLobby", "BM_FillFrame"},
                       {"BM_StepAndDrawMidBattle", "BM_FillFrame"}}) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    RatioReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0) {
        // The window's frame counts by its median frame on the wall clock; the others by CPU time.
        const auto median = run.counters.find("median_ms");
        shares.emplace_back(run.benchmark_name(), median != run.counters.end()
                                                      ? static_cast<double>(median->second)
                                                      : run.GetAdjustedCPUTime() * MillisecondsPer(run.time_unit));
      }
  }
  void Finalize() override {
    RatioReporter::Finalize();
    for (const auto& [name, ms] : shares)
      std::printf("budget %s = %.1f %% of %.1f ms\n", name.c_str(), 100.0 * ms / kFrameBudgetMs, kFrameBudgetMs);
  }

 private:
  static double MillisecondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-6;
      case benchmark::kMicrosecond:
        return 1e-3;
      case benchmark::kMillisecond:
        return 1.0;
      default:
        return 1e3;
    }
  }
  std::vector<std::pair<std::string, double>> shares;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  {
    LaunchedGame game;
    // The lobby is measured first; the battle is entered from it.
    lobbyReached = bench::ReachNewPlayerLobby();
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  return 0;
}
