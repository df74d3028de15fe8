// Something the frame clock advances by hand: a scene's physics world, or a stand-in in tests.
#pragma once

namespace engine {

class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  /// Advances by dt seconds; contacts begin and end inside this call.
  virtual void step(float dt) = 0;
};

}  // namespace engine
