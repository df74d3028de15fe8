// The game's frame loop: once a frame it adds the frame time to the pass time, steps the
// registered Stepable objects in registration order, advances the screen shake and steps the
// running battle's physics world by hand. The game state decides what runs.
#pragma once

#include <unordered_map>
#include <vector>

#include "Base/RecvGameStateChange.h"
#include "Base/Singletonable.h"
#include "engine/physics/PhysicsStepper.h"
#include "Mgr/Stepable.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class MyTimeMgr : public engine::Ref, public Singletonable, public RecvGameStateChange {
 public:
  static constexpr const char* kName = "MyTimeMgr";
  /// The shake's remaining time while no shake runs.
  static constexpr float kShakeOff = -1024.0f;

  void Create() override;
  void Load() override;
  void Bind() override;
  /// Schedules the per-frame update at scheduler priority 0.
  void Start() override;
  /// Unschedules everything scheduled for this object.
  void Destroy() override;

  /// Appends `s` to the stepped objects; an object already listed is not added again.
  void RegistTimeUpdate(Stepable* s);
  /// Removes `s` from the stepped objects; safe inside a Step of the walk (it is not stepped again).
  void UnregistTimeUpdate(Stepable* s);
  bool IsRegistered(const Stepable* s) const;
  size_t GetRegisteredCount() const;
  float GetPassTime() const { return passTime; }

  /// Starts or restarts a screen shake of `shakeTime` seconds; only while the battle runs (state 4).
  void ShakeWindow();
  /// Seconds left of the running shake, or kShakeOff.
  float GetShakeRemaining() const { return shakeRemaining; }

  /// Names the stepper of `scene`'s physics, which the scene owns, in place of the scene's own
  /// physics world. At states 1 and 2 the clock takes the running scene's stepper: the one named
  /// for it, else its physics world, else none; and steps it only while the scene lives.
  void SetScenePhysics(engine::Scene* scene, engine::PhysicsStepper* world);
  bool IsPhysicsOn() const { return physics; }
  bool IsStepping() const { return stepping; }

  /// One frame of the loop; dt of 0 or below changes nothing.
  void Update(float dt);
  void OnEventGameStateChange(engine::EventCustom* event) override;

 protected:
  MyTimeMgr();

 private:
  void StepObjects(float dt);
  /// Drops the null entries of `stepped` once they are half of it.
  void CompactStepped();
  void StepShake(float dt);
  /// The world of the running scene, or null when the running scene has none.
  engine::PhysicsStepper* TakeRunningScenePhysics();
  void ResetShakeTarget();

  float passTime = 0.0f;
  bool running = false;
  bool stepping = false;
  /// In the order they were registered; a null entry is an object unregistered since the last
  /// compaction, which runs once holes are half the list.
  std::vector<Stepable*> stepped;
  /// Where each listed object stands in `stepped`, so that a battle of many units registers and
  /// unregisters each in constant time.
  std::unordered_map<const Stepable*, size_t> steppedAt;
  size_t steppedHoles = 0;
  bool walking = false;
  engine::PhysicsStepper* physicsWorld = nullptr;
  engine::WeakRef<engine::Scene> physicsWorldScene;
  bool physics = false;
  float shakeRemaining = kShakeOff;
  engine::WeakRef<engine::Node> shakeTarget;

  engine::WeakRef<engine::Scene> registeredScene;
  engine::PhysicsStepper* registeredWorld = nullptr;
};
