// The hand-stepped physics world of a scene, as the frame clock drives it.
#pragma once

class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  /// Advances the world by dt seconds: contacts begin and end inside this call.
  virtual void Step(float dt) = 0;
};
