/*
 * Drives the game's frame step from one scheduler callback: registered objects first, then the
 * window shake, then the physics world. Game state events choose which of these run, and entering
 * a scene also drops every registration. The objects sit in a vector in registration order, with a
 * map from object to slot. Removal leaves a null hole, so slot indexes hold during a walk, and
 * holes are squeezed out afterwards.
 */
#include "Mgr/MyTimeMgr.h"

#include <algorithm>
#include <cmath>

#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyScreenMgr.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

MyTimeMgr::MyTimeMgr() { RegistEventGameStateChange(); }

void MyTimeMgr::Create() { TraceStep(kName, "Create"); }

void MyTimeMgr::Load() { TraceStep(kName, "Load"); }

void MyTimeMgr::Bind() { TraceStep(kName, "Bind"); }

void MyTimeMgr::Start() {
  TraceStep(kName, "Start");
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float dt) { Update(dt); });
}

void MyTimeMgr::Destroy() {
  TraceStep(kName, "Destroy");
  engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void MyTimeMgr::RegistTimeUpdate(Stepable* s) {
  if (s == nullptr || IsRegistered(s)) return;
  steppedAt.emplace(s, stepped.size());
  stepped.push_back(s);
}

// An unknown or null object is ignored. During a walk the compaction is left to StepObjects,
// because moving slots would make its index skip objects.
void MyTimeMgr::UnregistTimeUpdate(Stepable* s) {
  const auto found = steppedAt.find(s);
  if (found == steppedAt.end()) return;
  stepped[found->second] = nullptr;
  ++steppedHoles;
  steppedAt.erase(found);
  if (!walking) CompactStepped();
}

void MyTimeMgr::CompactStepped() {
  // Compacts only when holes exceed half the slots: with 10 slots, 5 holes stay and a sixth
  // triggers it. Order is kept, but each slot index in the map must be rewritten.
  if (steppedHoles * 2 <= stepped.size()) return;
  stepped.erase(std::remove(stepped.begin(), stepped.end(), nullptr), stepped.end());
  for (size_t i = 0; i < stepped.size(); ++i) steppedAt[stepped[i]] = i;
  steppedHoles = 0;
}

bool MyTimeMgr::IsRegistered(const Stepable* s) const { return s != nullptr && steppedAt.count(s) != 0; }

size_t MyTimeMgr::GetRegisteredCount() const { return steppedAt.size(); }

void MyTimeMgr::ShakeWindow() {
  if (running) shakeRemaining = MySingleton<MySetUp>::GetInstance()->shakeTime;
}

void MyTimeMgr::SetScenePhysics(engine::Scene* scene, engine::PhysicsStepper* world) {
  registeredScene = scene;
  registeredWorld = world;
}

void MyTimeMgr::Update(float dt) {
  if (dt <= 0.0f) return;
  passTime += dt;
  if (stepping) {
    StepObjects(dt);
    StepShake(dt);
  }
  if (physics && physicsWorldScene.get() != nullptr) physicsWorld->step(dt);
}

void MyTimeMgr::StepObjects(float dt) {
  walking = true;
  // By index: a Step may register objects, which are stepped in this walk too.
  for (size_t i = 0; i < stepped.size(); ++i) {
    if (i + 4 < stepped.size()) __builtin_prefetch(stepped[i + 4]);
    Stepable* s = stepped[i];
    // A false return ends the registration. If Step already unregistered the object or changed the
    // scene, the slot no longer holds it; clearing again would count the hole twice and could
    // erase a fresh registration.
    if (s == nullptr || s->Step(dt) || stepped[i] != s) continue;
    stepped[i] = nullptr;
    ++steppedHoles;
    steppedAt.erase(s);
  }
  walking = false;
  CompactStepped();
}

void MyTimeMgr::StepShake(float dt) {
  if (shakeRemaining == kShakeOff) return;
  shakeRemaining -= dt;
  const float r = shakeRemaining;
  const MySetUp* setUp = MySingleton<MySetUp>::GetInstance();
  // The swing shrinks with the time left: at r = 0.4 the offset is at most 0.4 times the
  // amplitude.
  if (engine::Node* target = shakeTarget.get())
    target->setPositionX(std::sin(r * static_cast<float>(setUp->shakeFrequency)) * r *
                         static_cast<float>(setUp->shakeAmplitude));
  if (r <= 0.0f) shakeRemaining = kShakeOff;
}

engine::PhysicsStepper* MyTimeMgr::TakeRunningScenePhysics() {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  engine::PhysicsStepper* world = nullptr;
  // The registered world counts only while its own scene is running; any other scene supplies its
  // own.
  if (running != nullptr && running == registeredScene.get())
    world = registeredWorld;
  else if (running != nullptr)
    world = running->getPhysicsWorld();
  physicsWorldScene = world != nullptr ? running : nullptr;
  return world;
}

void MyTimeMgr::ResetShakeTarget() {
  if (engine::Node* target = shakeTarget.get()) target->setPositionX(0.0f);
}

void MyTimeMgr::OnEventGameStateChange(engine::EventCustom* event) {
  const GameStateType state = *static_cast<const GameStateType*>(event->getUserData());
  running = state == GameState_Running;
  switch (state) {
    case GameState_SceneEntered:
      // A Step can raise this event, so the slots are emptied in place and the walk's closing
      // compaction removes them.
      if (walking) {
        std::fill(stepped.begin(), stepped.end(), nullptr);
        steppedHoles = stepped.size();
      } else {
        stepped.clear();
        steppedHoles = 0;
      }
      steppedAt.clear();
      stepping = false;
      physicsWorld = TakeRunningScenePhysics();
      physics = physicsWorld != nullptr;
      shakeRemaining = kShakeOff;
      break;
    case GameState_Prepare:
      stepping = false;
      // The world is chosen here but stays still until Running switches physics on.
      physicsWorld = TakeRunningScenePhysics();
      physics = false;
      shakeRemaining = kShakeOff;
      shakeTarget = MySingleton<MyScreenMgr>::GetInstance()->GetVisibleRoot();
      break;
    case GameState_Running:
      stepping = true;
      physics = physicsWorld != nullptr;
      break;
    case GameState_Over:
      stepping = true;
      physics = false;
      shakeRemaining = kShakeOff;
      break;
    default:
      stepping = false;
      physics = false;
      // The remaining shake time is kept, so an interrupted shake resumes with Running.
      ResetShakeTarget();
      break;
  }
}
