/*
 * Converts between angles and vectors with 0 pointing up and angles growing clockwise, which is
 * why sine gives x and cosine gives y.
 */
#include "Base/Degree.h"

#include <cmath>

#include "Base/Random.h"

namespace {
constexpr float kRadiansToDegrees = 57.2957802f;
constexpr float kDegreesToRadians = 0.0174532924f;

/// The whole degrees of `degrees` (truncated toward zero) modulo 360, sign kept; 0 for NaN. Computed
/// in double so that no angle is too large to truncate.
int32_t wholeDegreesMod360(double degrees) {
  // Infinity is caught as well as NaN: fmod would turn it into NaN, which has no valid integer
  // conversion.
  if (!std::isfinite(degrees)) return 0;
  return static_cast<int32_t>(std::fmod(std::trunc(degrees), 360.0));
}
}  // namespace

int32_t NormalizeDegree(float degrees) {
  const int32_t d = wholeDegreesMod360(degrees);
  // -90.7 truncates to -90 and becomes 270.
  return d < 0 ? d + 360 : d;
}

int32_t GetAbsDegree(float degrees) {
  const int32_t d = wholeDegreesMod360(std::fabs(static_cast<double>(degrees)));
  // Past a half turn the shorter way round counts: 270 gives 90.
  return d > 180 ? 360 - d : d;
}

float GetDegreeByVector(float x, float y) {
  if (x == 0.0f && y == 0.0f) return 0.0f;
  // (1, 0) gives 90 and (-1, 0) gives -90, so the result may need NormalizeDegree.
  return 90.0f - atan2f(y, x) * kRadiansToDegrees;
}

float GetDegreeByVector(const engine::Vec2& vector) { return GetDegreeByVector(vector.x, vector.y); }

void GetVectorByDegree(float degrees, engine::Vec2& out) {
  const float radians = degrees * kDegreesToRadians;
  out.x = sinf(radians);
  out.y = cosf(radians);
}

void GetSinCosByDegree(float degrees, float& sine, float& cosine) {
  const float radians = degrees * kDegreesToRadians;
  sine = sinf(radians);
  cosine = cosf(radians);
}

void GetWanderDirection(const engine::Vec2& position, engine::Vec2& direction) {
  GetVectorByDegree(static_cast<float>(NextRandom() % 360), direction);
  // Only the sign changes, so the vector keeps its unit length: at x 50, a direction x of -0.5
  // becomes 0.5.
  if (position.x < 100.0f)
    direction.x = std::fabs(direction.x);
  else if (position.x > 540.0f)
    direction.x = -std::fabs(direction.x);
  if (position.y < 350.0f)
    direction.y = std::fabs(direction.y);
  else if (position.y > 930.0f)
    direction.y = -std::fabs(direction.y);
}
