// Density, restitution and friction of a body's shapes.
#pragma once

namespace engine {

struct PhysicsMaterial {
  float density = 0.1f;
  float restitution = 0.5f;
  float friction = 0.5f;
};

/// The material a body gets when none is named.
inline constexpr PhysicsMaterial kPhysicsMaterialDefault{0.1f, 0.5f, 0.5f};

}  // namespace engine
