/*
 * Drives the game clock frame by frame and checks what each frame reaches: registered step
 * objects, the running scene's physics world and the window shake. Tests change the game state
 * through the state manager, the clock follows it, and step() then runs the frames. The counting
 * doubles record how often they were called. RunBattle names the scene's physics world before
 * entering the states that start the stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "ShellFixture.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

/// Counts its steps; `onStep` runs inside each and decides whether it stays listed.
struct CountingStep : Stepable {
  int steps = 0;
  std::function<bool()> onStep = [] { return true; };
  bool Step(float) override {
    ++steps;
    return onStep();
  }
};

struct CountingWorld : engine::PhysicsStepper {
  int steps = 0;
  void step(float) override { ++steps; }
};

class MyTimeMgrTest : public ShellTest {
 protected:
  MyTimeMgr* time() { return MySingleton<MyTimeMgr>::GetInstance(); }
  void state(GameStateType s) { MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(s); }
  /// A running battle: the scene entered with its physics world named, then states 2, 3 and 4.
  engine::Scene* RunBattle(CountingWorld* world) {
    engine::Scene* scene = EnterScene<Scene_Battle>();
    time()->SetScenePhysics(scene, world);
    state(GameState_Prepare);
    state(GameState_Start);
    return scene;
  }
};

TEST_F(MyTimeMgrTest, GameStateSwitchesSteppingAndPhysics) {
  struct Case {
    GameStateType request;
    int steps;
    int physics;
  };
  // The rows depend on their order, since each state is entered from the one before; Resume
  // follows Pause. Over separates the two counts: objects are still stepped while physics rests.
  const Case cases[] = {
      {GameState_Prepare, 0, 0}, {GameState_Start, 1, 1}, {GameState_Pause, 0, 0}, {GameState_Resume, 1, 1},
      {GameState_Over, 1, 0},    {GameState_Result, 0, 0},
  };
  engine::Scene* battle = EnterScene<Scene_Battle>();
  CountingWorld world;
  time()->SetScenePhysics(battle, &world);
  CountingStep object;
  time()->RegistTimeUpdate(&object);
  for (const Case& c : cases) {
    state(c.request);
    // Cleared after the state change, so that the counts hold just the frame that follows.
    object.steps = world.steps = 0;
    step();
    EXPECT_EQ(object.steps, c.steps) << c.request;
    EXPECT_EQ(world.steps, c.physics) << c.request;
  }

  // State 1 empties the list; the running scene has a world, so it is stepped.
  state(GameState_SceneEntered);
  object.steps = world.steps = 0;
  step();
  EXPECT_EQ(time()->GetRegisteredCount(), 0u);
  EXPECT_EQ(object.steps, 0);
  EXPECT_EQ(world.steps, 1);
}

TEST_F(MyTimeMgrTest, PhysicsOnlyOfTheRunningSceneWhileItLives) {
  // Kept alive but not run: a world named for it must stay unstepped while the battle scene is
  // running.
  engine::RefPtr<engine::Scene> elsewhere = engine::Scene::create();
  CountingWorld world;
  EnterScene<Scene_Battle>();
  time()->SetScenePhysics(elsewhere.get(), &world);
  state(GameState_Prepare);
  state(GameState_Start);
  step();
  EXPECT_EQ(world.steps, 0);
  EXPECT_FALSE(time()->IsPhysicsOn());

  CountingWorld battleWorld;
  RunBattle(&battleWorld);
  step();
  EXPECT_EQ(battleWorld.steps, 1);
  engine::Director::getInstance()->reset();  // the scene goes without a state change
  // The clock has to run again here, or a count that stays at 1 would prove nothing about the
  // world of the dead scene.
  RegistSingletonReceivers();
  time()->Start();
  step();
  EXPECT_EQ(battleWorld.steps, 1);
}

TEST_F(MyTimeMgrTest, RunningScenesOwnPhysicsWorldIsTakenWhenNoneIsNamed) {
  engine::Scene* battle = engine::Scene::createWithPhysics();
  // With automatic stepping off, the world waits for the clock's step, which the position checks
  // below rely on.
  battle->getPhysicsWorld()->setAutoStep(false);
  engine::Director::getInstance()->replaceScene(battle);
  step();
  state(GameState_Prepare);
  state(GameState_Start);
  EXPECT_TRUE(time()->IsPhysicsOn());
  auto* node = engine::Node::create();
  node->setPhysicsBody(engine::PhysicsBody::createBox(engine::Size(10, 10)));
  battle->addChild(node);
  node->getPhysicsBody()->setDynamic(true);
  step();  // the clock's step places the body where its node is
  // Moving the node leaves the body at (0, 0); the next clock step carries it to (50, 60).
  node->setPosition(50, 60);
  EXPECT_EQ(node->getPhysicsBody()->getPosition(), engine::Vec2(0, 0));
  step();
  EXPECT_EQ(node->getPhysicsBody()->getPosition(), engine::Vec2(50, 60));

  EnterScene<Scene_Battle>();
  EXPECT_FALSE(time()->IsPhysicsOn()) << "a scene without a world";
}

TEST_F(MyTimeMgrTest, FrameOfZeroChangesNothing) {
  CountingWorld world;
  RunBattle(&world);
  CountingStep object;
  time()->RegistTimeUpdate(&object);
  step();
  const float passed = time()->GetPassTime();
  // Stopping and starting the animation makes the next frame zero long; the frame after it adds
  // 1/60 s again.
  engine::Director::getInstance()->stopAnimation();
  engine::Director::getInstance()->startAnimation();
  step();
  EXPECT_EQ(time()->GetPassTime(), passed);
  EXPECT_EQ(object.steps, 1);
  step();
  EXPECT_FLOAT_EQ(time()->GetPassTime(), passed + 1.0f / 60.0f);
}

TEST_F(MyTimeMgrTest, ListChangesDuringTheWalk) {
  CountingWorld world;
  RunBattle(&world);
  CountingStep once, adder, added, remover, removed, twice;
  once.onStep = [] { return false; };
  adder.onStep = [&] {
    time()->RegistTimeUpdate(&added);
    return true;
  };
  remover.onStep = [&] {
    time()->UnregistTimeUpdate(&removed);
    time()->UnregistTimeUpdate(&remover);
    return true;
  };
  // Six registrations give five entries. In the first frame `once` leaves by returning false,
  // `adder` brings in `added`, and `remover` takes out `removed` before its turn, and itself
  // although it returns true. That leaves `adder`, `added` and `twice`, so two remain once `twice`
  // is unregistered.
  for (CountingStep* s : {&once, &adder, &remover, &removed, &twice, &twice}) time()->RegistTimeUpdate(s);
  EXPECT_EQ(time()->GetRegisteredCount(), 5u);

  step(3);
  EXPECT_EQ(once.steps, 1);
  EXPECT_EQ(adder.steps, 3);
  EXPECT_EQ(added.steps, 3);  // stepped in the frame it joined
  EXPECT_EQ(remover.steps, 1);
  EXPECT_EQ(removed.steps, 0);
  EXPECT_EQ(twice.steps, 3);  // listed once although registered twice
  time()->UnregistTimeUpdate(&twice);
  EXPECT_FALSE(time()->IsRegistered(&twice));
  EXPECT_EQ(time()->GetRegisteredCount(), 2u);
}

TEST_F(MyTimeMgrTest, ShakeRunsSixteenFramesAndLeavesItsLastOffset) {
  CountingWorld world;
  engine::Scene* battle = RunBattle(&world);
  engine::Node* layer = battle->getChildren().at(0);
  time()->ShakeWindow();
  std::vector<float> offsets;
  // A shake lasts 0.25 s, or 15 frames of 1/60 s; its remaining time is not yet off before the
  // sixteenth frame, which ends it.
  for (int frame = 0; frame < 16; ++frame) {
    EXPECT_NE(time()->GetShakeRemaining(), MyTimeMgr::kShakeOff) << frame;
    step();
    offsets.push_back(layer->getPositionX());
  }
  EXPECT_EQ(time()->GetShakeRemaining(), MyTimeMgr::kShakeOff);
  // Compared without the sign, as an offset may lie to either side; index 1 is the second frame.
  auto largest = std::max_element(offsets.begin(), offsets.end(),
                                  [](float a, float b) { return std::fabs(a) < std::fabs(b); });
  EXPECT_EQ(largest - offsets.begin(), 1);
  EXPECT_NEAR(std::fabs(*largest), 6.415f, 0.01f);
  EXPECT_NEAR(offsets.back(), 0.370f, 0.005f);
  step();
  EXPECT_EQ(layer->getPositionX(), offsets.back());

  time()->ShakeWindow();
  step(5);
  // A second shake sets the remaining time back to 0.25 s instead of adding to the roughly 0.17 s
  // left after five frames. Pause then returns the layer to 0 but keeps that time.
  time()->ShakeWindow();
  EXPECT_FLOAT_EQ(time()->GetShakeRemaining(), 0.25f);
  state(GameState_Pause);
  EXPECT_EQ(layer->getPositionX(), 0.0f);
  EXPECT_FLOAT_EQ(time()->GetShakeRemaining(), 0.25f);
}

TEST_F(MyTimeMgrTest, ShakeStartsOnlyWhileRunning) {
  CountingWorld world;
  RunBattle(&world);
  for (GameStateType s : {GameState_Over, GameState_Pause}) {
    state(s);
    time()->ShakeWindow();
    EXPECT_EQ(time()->GetShakeRemaining(), MyTimeMgr::kShakeOff) << s;
  }
}

}  // namespace
