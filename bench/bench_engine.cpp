// Engine core costs, each beside a plain loop making the same calls: one frame with 1,000 nodes
// updated every frame, and one dispatch to 10 listeners.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "RatioReporter.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace {

class SteppedNode : public engine::Node {
 public:
  // The node comes back autoreleased, so it needs a holder before the pool drains; the benchmark
  // gives it one at once through addChild.
  static SteppedNode* create() {
    auto* n = new SteppedNode();
    n->autorelease();
    return n;
  }
  // Nothing else reads the sum: DoNotOptimize keeps the addition from being removed, and the plain
  // loop wraps its own addition the same way.
  void update(float dt) override { benchmark::DoNotOptimize(elapsed_ += dt); }

 private:
  float elapsed_ = 0.0f;
};

constexpr int kNodes = 1000;
constexpr int kListeners = 10;

void BM_FrameWith1000SteppedNodes(benchmark::State& state) {
  auto* director = engine::Director::getInstance();
  director->reset();
  auto* scene = engine::Scene::create();
  for (int i = 0; i < kNodes; ++i) {
    auto* node = SteppedNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
  }
  director->runWithScene(scene);
  // One step runs ahead of the timed loop, so that the work of the scene's first frame stays out
  // of the measurement.
  director->mainLoopStep();
  for (auto _ : state) director->mainLoopStep();
  director->reset();
}

// The calls go through std::function so that the baseline also pays for an indirect call per
// update, 1,000 in an iteration.
void BM_PlainLoop1000Updates(benchmark::State& state) {
  std::vector<float> elapsed(kNodes);
  std::vector<std::function<void(float)>> calls;
  for (int i = 0; i < kNodes; ++i) calls.emplace_back([&elapsed, i](float dt) { benchmark::DoNotOptimize(elapsed[i] += dt); });
  for (auto _ : state)
    for (auto& call : calls) call(1.0f / 60.0f);
}

void BM_DispatchTo10Listeners(benchmark::State& state) {
  auto* director = engine::Director::getInstance();
  director->reset();
  auto* dispatcher = director->getEventDispatcher();
  int hits = 0;
  // Each callback holds a reference to the local hits, so none may be dispatched to after this
  // function has returned.
  for (int i = 0; i < kListeners; ++i)
    dispatcher->addCustomEventListener("eBench", 10, [&hits](engine::EventCustom*) { benchmark::DoNotOptimize(++hits); });
  for (auto _ : state) dispatcher->dispatchCustomEvent("eBench", &hits);
  director->reset();
}

void BM_PlainLoop10Calls(benchmark::State& state) {
  int hits = 0;
  std::vector<std::function<void(void*)>> calls;
  for (int i = 0; i < kListeners; ++i) calls.emplace_back([&hits](void*) { benchmark::DoNotOptimize(++hits); });
  for (auto _ : state)
    for (auto& call : calls) call(&hits);
}

BENCHMARK(BM_FrameWith1000SteppedNodes);
BENCHMARK(BM_PlainLoop1000Updates);
BENCHMARK(BM_DispatchTo10Listeners);
BENCHMARK(BM_PlainLoop10Calls);

}  // namespace

int main(int argc, char** argv) {
  InitializeRepeated(&argc, argv);
  // Each pair puts the engine's benchmark before its plain loop, spelled exactly as the functions
  // registered above.
  RatioReporter reporter({{"BM_FrameWith1000SteppedNodes", "BM_PlainLoop1000Updates"},
                          {"BM_DispatchTo10Listeners", "BM_PlainLoop10Calls"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
