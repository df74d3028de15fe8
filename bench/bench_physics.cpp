// One physics step of a battle-sized world, through the engine's physics layer and through bare
// Chipmunk calls doing the same work: 200 moving boxes over one 640 x 1136 work area with a
// defence line and a frame of edges, masks as the battle sets them, bodies placed from their
// positions before each step and read back after it, and every contact counted.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <vector>

#include "RatioReporter.h"

#include "engine/core/Director.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kBodies = 200;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kWidth = 640.0f, kHeight = 1136.0f, kUnit = 40.0f;

// Unit masks (an entered monster), the line's and the frame's.
constexpr uint32_t kUnitCategory = 336, kUnitTest = 14, kUnitCollision = 128;
// Worked through the masks: unit against line, 336 & 96 = 64 and 132 & 14 = 4, so the contact is
// reported, and 336 & 256 and 132 & 128 are set too, so they collide. Unit against frame collides
// but is not reported, as 336 & 512 = 0. Unit against unit does neither, since 336 shares no bit
// with 14 or 128.
constexpr uint32_t kLineCategory = 132, kLineTest = 96, kLineCollision = 256;
constexpr uint32_t kFrameCategory = 129, kFrameTest = 512, kFrameCollision = 256;

/// Deterministic walkers that bounce inside the work area.
struct Walkers {
  // x and y are starting points only; the current position lives in the node or body. move changes
  // vx and vy, so each run needs a new Walkers.
  std::vector<float> x, y, vx, vy;
  Walkers() {
    uint32_t seed = 12345;
    // The product wraps at 32 bits, and the top 24 bits over 2^24 give a float in [0, 1) without
    // rounding. The fixed seed hands both benchmarks the same walk.
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Centres start at x 40 to 600 and y 150 to 1086, clear of the line, and all head downwards at
    // 40 to 160 units a second.
    for (int i = 0; i < kBodies; ++i) {
      x.push_back(40.0f + next() * (kWidth - 80.0f));
      y.push_back(150.0f + next() * (kHeight - 200.0f));
      vx.push_back((next() - 0.5f) * 200.0f);
      vy.push_back(-40.0f - next() * 120.0f);
    }
  }
  // Advances the caller's position in place. Past a bound the speed is turned but the position is
  // not clamped: from px 20.5 at -60 a second, a step gives 19.5 and turns the speed to 60, and
  // the next step returns to 20.5. At py 120 a unit's lower side is at 100, the top of the line,
  // so the lower turn is where contacts come from.
  void move(int i, float& px, float& py) {
    px += vx[i] * kDt;
    py += vy[i] * kDt;
    if (px < 20.0f || px > kWidth - 20.0f) vx[i] = -vx[i];
    if (py < 120.0f || py > kHeight - 20.0f) vy[i] = -vy[i];
  }
};

void BM_LayerStep200Bodies(benchmark::State& state) {
  auto* director = engine::Director::getInstance();
  director->reset();
  engine::RefPtr<engine::Scene> scene = engine::Scene::createWithPhysics();
  // The scene is entered by hand because the director never runs it; onExit below is the matching
  // call.
  scene->onEnter();
  engine::PhysicsWorld* world = scene->getPhysicsWorld();
  // With automatic stepping off, the world advances only through the step call in the timed loop.
  world->setAutoStep(false);
  const engine::PhysicsMaterial shared{10000.0f, 0.0f, 0.0f};
  // Sets the masks before the body joins its node and the node joins the scene. The returned
  // pointer is a plain one, so units may be used only while the scene is alive.
  auto place = [&](engine::PhysicsBody* body, engine::Vec2 at, bool dynamic, uint32_t c, uint32_t t, uint32_t k) {
    auto* node = engine::Node::create();
    node->setPosition(at);
    body->setDynamic(dynamic);
    body->setCategoryBitmask(static_cast<int>(c));
    body->setContactTestBitmask(static_cast<int>(t));
    body->setCollisionBitmask(static_cast<int>(k));
    node->setPhysicsBody(body);
    scene->addChild(node);
    return node;
  };
  place(engine::PhysicsBody::createBox(engine::Size(kWidth, 100.0f), shared), engine::Vec2(kWidth / 2, 50.0f), false,
        kLineCategory, kLineTest, kLineCollision);
  place(engine::PhysicsBody::createEdgeBox(engine::Size(kWidth + 100.0f, kHeight + 100.0f), shared, 50.0f),
        engine::Vec2(kWidth / 2, kHeight / 2), false, kFrameCategory, kFrameTest, kFrameCollision);
  Walkers walkers;
  std::vector<engine::Node*> units;
  for (int i = 0; i < kBodies; ++i)
    units.push_back(place(engine::PhysicsBody::createBox(engine::Size(kUnit, kUnit)),
                          engine::Vec2(walkers.x[i], walkers.y[i]), true, kUnitCategory, kUnitTest, kUnitCollision));
  int64_t contacts = 0;
  engine::RefPtr<engine::EventListenerPhysicsContact> listener = engine::EventListenerPhysicsContact::create();
  // The tally rises on begin and falls on separate, so it follows open contacts, not a running
  // total. A begin that brings it to a multiple of 7 returns false: with 6 open, the next is
  // refused.
  listener->onContactBegin = [&contacts](engine::PhysicsContact&) { return ++contacts % 7 != 0; };
  listener->onContactSeparate = [&contacts](engine::PhysicsContact&) { --contacts; };
  listener->addTo(director->getEventDispatcher(), 10);
  for (auto _ : state) {
    for (int i = 0; i < kBodies; ++i) {
      engine::Vec2 p = units[i]->getPosition();
      walkers.move(i, p.x, p.y);
      units[i]->setPosition(p);
    }
    world->step(kDt);
  }
  benchmark::DoNotOptimize(contacts);
  // The callbacks refer to the local contacts, so the listener is taken off before the function
  // ends.
  listener->remove();
  scene->onExit();
  scene.reset();
  director->reset();
}

/// The same world through bare Chipmunk.
struct Bare {
  static cpBool begin(cpArbiter* arb, cpSpace*, cpDataPointer) {
    // Chipmunk keeps an arbiter for a few steps after its shapes part. If they touch again in that
    // time, old flags would skip the count in preSolve while separate still took one off.
    cpArbiterSetUserData(arb, nullptr);
    return cpTrue;
  }
  // Runs on each step of a touching pair, so the decision is made once and kept in the arbiter's
  // user data: 0 is not counted, 3 counted and solved, 1 counted and refused. Returning false
  // drops the contact for the current step only, which is why a refused pair must answer false
  // again each time.
  static cpBool preSolve(cpArbiter* arb, cpSpace*, cpDataPointer data) {
    CP_ARBITER_GET_SHAPES(arb, a, b);
    const cpShapeFilter fa = cpShapeGetFilter(a), fb = cpShapeGetFilter(b);
    auto* masks = static_cast<std::vector<uint32_t>*>(data);
    const uint32_t testA = (*masks)[reinterpret_cast<uintptr_t>(cpShapeGetUserData(a))];
    const uint32_t testB = (*masks)[reinterpret_cast<uintptr_t>(cpShapeGetUserData(b))];
    auto flags = reinterpret_cast<uintptr_t>(cpArbiterGetUserData(arb));
    // Both directions must match. A unit on the frame fails here, keeps flags at 0 and is still
    // solved as a collision.
    if (flags == 0 && (fa.categories & testB) && (fb.categories & testA)) {
      flags = (++counted % 7 != 0) ? 3 : 1;
      cpArbiterSetUserData(arb, reinterpret_cast<cpDataPointer>(flags));
    }
    return flags != 1 ? cpTrue : cpFalse;
  }
  static void separate(cpArbiter* arb, cpSpace*, cpDataPointer) {
    if (cpArbiterGetUserData(arb) != nullptr) --counted;
  }
  static inline int64_t counted = 0;
};

void BM_BareChipmunkStep200Bodies(benchmark::State& state) {
  cpSpace* space = cpSpaceNew();
  // The bias is the share of overlap left after one second. Over a step of 1/60 s that leaves
  // 1e-60^(1/60) = 0.1, so about nine tenths of the correctable overlap goes in each step.
  cpSpaceSetCollisionBias(space, 1e-60);
  std::vector<uint32_t> tests;
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space);
  handler->beginFunc = Bare::begin;
  handler->preSolveFunc = Bare::preSolve;
  handler->separateFunc = Bare::separate;
  // The handler keeps the address of the vector, not of its elements, so tests may still grow, but
  // it must outlive the stepping.
  handler->userData = &tests;
  std::vector<cpShape*> shapes;
  // A Chipmunk filter has a single mask, so test and collision bits are merged to let either kind
  // of pair through; preSolve then needs the test bits alone. The shape's user data is its index
  // in tests, so it must be set before the push_back: the line gets 0, the frame's segments 1 to
  // 4, the units 5 onwards.
  auto filtered = [&](cpShape* shape, uint32_t c, uint32_t t, uint32_t k) {
    cpShapeSetFilter(shape, cpShapeFilterNew(CP_NO_GROUP, c, t | k));
    cpShapeSetUserData(shape, reinterpret_cast<cpDataPointer>(static_cast<uintptr_t>(tests.size())));
    tests.push_back(t);
    shapes.push_back(cpSpaceAddShape(space, shape));
  };
  cpBody* line = cpSpaceAddBody(space, cpBodyNewKinematic());
  cpBodySetPosition(line, cpv(kWidth / 2, 50.0));
  filtered(cpBoxShapeNew(line, kWidth, 100.0, 0.0), kLineCategory, kLineTest, kLineCollision);
  cpBody* frame = cpSpaceAddBody(space, cpBodyNewKinematic());
  cpBodySetPosition(frame, cpv(kWidth / 2, kHeight / 2));
  const cpFloat hw = (kWidth + 100.0) / 2, hh = (kHeight + 100.0) / 2;
  const cpVect corners[4] = {cpv(-hw, -hh), cpv(hw, -hh), cpv(hw, hh), cpv(-hw, hh)};
  // The modulo joins the last corner to the first. A radius of 25 makes each segment 50 thick, the
  // border given to the layer's edge box.
  for (int i = 0; i < 4; ++i)
    filtered(cpSegmentShapeNew(frame, corners[i], corners[(i + 1) % 4], 25.0), kFrameCategory, kFrameTest,
             kFrameCollision);
  Walkers walkers;
  std::vector<cpBody*> units;
  for (int i = 0; i < kBodies; ++i) {
    // The infinite moment keeps a unit from turning when it is hit.
    cpBody* body = cpSpaceAddBody(space, cpBodyNew(kUnit * kUnit * 0.1, INFINITY));
    cpBodySetPosition(body, cpv(walkers.x[i], walkers.y[i]));
    filtered(cpBoxShapeNew(body, kUnit, kUnit, 0.0), kUnitCategory, kUnitTest, kUnitCollision);
    units.push_back(body);
  }
  for (auto _ : state) {
    for (int i = 0; i < kBodies; ++i) {
      cpVect p = cpBodyGetPosition(units[i]);
      auto px = static_cast<float>(p.x), py = static_cast<float>(p.y);
      walkers.move(i, px, py);
      cpBodySetPosition(units[i], cpv(px, py));
    }
    cpSpaceStep(space, kDt);
    // Reads the positions back inside the timed loop, as part of the work being compared.
    for (cpBody* body : units) benchmark::DoNotOptimize(cpBodyGetPosition(body));
  }
  benchmark::DoNotOptimize(Bare::counted);
  // Shapes go before the bodies they point to. Removing a shape that still touches another calls
  // separate, which brings counted, a static that outlives this run, back down before the next
  // one.
  for (cpShape* shape : shapes) {
    cpSpaceRemoveShape(space, shape);
    cpShapeFree(shape);
  }
  for (cpBody* body : units) {
    cpSpaceRemoveBody(space, body);
    cpBodyFree(body);
  }
  cpSpaceRemoveBody(space, line);
  cpSpaceRemoveBody(space, frame);
  cpBodyFree(line);
  cpBodyFree(frame);
  cpSpaceFree(space);
}

BENCHMARK(BM_LayerStep200Bodies);
BENCHMARK(BM_BareChipmunkStep200Bodies);

}  // namespace

int main(int argc, char** argv) {
  InitializeRepeated(&argc, argv);
  RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{{"BM_LayerStep200Bodies", "BM_BareChipmunkStep200Bodies"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
