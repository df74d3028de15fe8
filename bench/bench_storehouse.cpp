// What a full refresh of the pet storehouse costs (all its pages rebuilt from the keep, as opening
// the team screen, a sort, a release or a purchase does): the same twelve pets at the first
// capacity of 20 places and at the largest, 65,535. The work should follow the pets, so the ratio of
// the largest over the first should stay small. Then a frame at rest in the largest storehouse, as
// the window runs it (a step and the picture drawn where it changed): on its first page, and after
// the player has turned through 2,000 pages. The pages gone far give their slots back, so the
// second should stay within 1.5 times the first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/GameApplication.h"
#include "Base/MySingleton.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Keep/MyPetKeep.h"
#include "RatioReporter.h"
#include "SceneQuery.h"
#include "ScreenSteps.h"
#include "UI/UIWaitTeam.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {
engine::Director* director() { return engine::Director::getInstance(); }
MyPetKeep* pets() { return MySingleton<MyPetKeep>::GetInstance(); }

using bench::Shown;
using bench::TapIfShown;

/// Plays a new player's way into the lobby, adds eight pets to the four and opens the storehouse;
/// its screen, or null.
UIWaitTeam* OpenStorehouse() {
  if (!bench::ReachNewPlayerLobby()) return nullptr;
  PlayerPet* pet = nullptr;
  for (int i = 0; i < 8; ++i) pets()->Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(5), pet);
  TapIfShown("UIWait", "Wait_Team");
  TapIfShown("UIWaitTeam", "WaitTeamData_Button");
  if (!Shown("UIWaitTeam", "WaitTeamDepot_PageView")) return nullptr;
  for (UIBase* screen : SceneQuery::Screens())
    if (auto* team = dynamic_cast<UIWaitTeam*>(screen)) return team;
  return nullptr;
}

UIWaitTeam* team = nullptr;

void Refresh(benchmark::State& state, uint16_t capacity) {
  if (!team) return state.SkipWithError("the storehouse did not open");
  pets()->AddMax(static_cast<uint16_t>(capacity - pets()->GetMax()));
  if (pets()->GetMax() != capacity) return state.SkipWithError("the capacity was not reached");
  for (auto _ : state) {
    team->PSRefreshAllPage();
    benchmark::DoNotOptimize(team->PSGetPageView());
  }
}

void BM_RefreshTwentyPlaces(benchmark::State& state) { Refresh(state, 20); }
void BM_RefreshTheLargestStorehouse(benchmark::State& state) { Refresh(state, 65535); }

/// Turns the storehouse to `page` as a swipe does.
void TurnTo(int page) {
  team->PSGetPageView()->setCurrentPageIndex(page);
  team->UIPageEventPets(team->PSGetPageView(), engine::PageView::EventType::Turning);
}

/// Frames at rest in the largest storehouse, on the page shown after `turns` pages were turned
/// through one by one from a fresh refresh.
void FrameAtRest(benchmark::State& state, int turns) {
  if (!team) return state.SkipWithError("the storehouse did not open");
  pets()->AddMax(static_cast<uint16_t>(65535 - pets()->GetMax()));
  TurnTo(0);
  team->PSRefreshAllPage();
  for (int page = 1; page <= turns; ++page) TurnTo(page);
  engine::FramePicture picture;
  engine::FrameHistory history;
  std::vector<engine::PixelBox> changed;
  // The first picture is drawn whole; frames at rest repaint only what changed.
  director()->mainLoopStep();
  engine::Renderer::drawChanged(&picture, &history, &changed);
  for (auto _ : state) {
    director()->mainLoopStep();
    engine::Renderer::drawChanged(&picture, &history, &changed);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}

void BM_FrameOnTheFirstPage(benchmark::State& state) { FrameAtRest(state, 0); }
void BM_FrameAfterTwoThousandPages(benchmark::State& state) { FrameAtRest(state, 2000); }

// The first capacity before the largest: the capacity only grows.
BENCHMARK(BM_RefreshTwentyPlaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTheLargestStorehouse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOnTheFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAfterTwoThousandPages)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  char pattern[] = "/tmp/bench_storehouse.XXXXXX";
  const std::string dir = mkdtemp(pattern) ? std::string(pattern) + "/" : "";
  engine::FileUtils::getInstance()->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
  engine::FileUtils::getInstance()->setWritablePath(dir);
  director()->setOpenGLView(engine::GLView::create("Tibolo", engine::Size(720, 1280)));
  {
    auto app = std::make_unique<GameApplication>();
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
    team = OpenStorehouse();
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_RefreshTheLargestStorehouse", "BM_RefreshTwentyPlaces"},
        {"BM_FrameAfterTwoThousandPages", "BM_FrameOnTheFirstPage"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    team = nullptr;
  }
  director()->reset();
  std::error_code ignored;
  if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  benchmark::Shutdown();
  return 0;
}
