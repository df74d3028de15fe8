// Angles in the screen's degree convention (0 straight up, growing clockwise, so the unit vector of
// angle a is (sin a, cos a)), and the random wandering direction of battle units.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

/// The angle truncated to a whole degree and brought into 0..359.
int32_t NormalizeDegree(float degrees);
/// The size, 0..180, of the angle between direction `degrees` and straight up.
int32_t GetAbsDegree(float degrees);
/// The direction of (x, y): 90 - atan2(y, x) in degrees, from -90 to 270; 0 for the zero vector.
float GetDegreeByVector(float x, float y);
float GetDegreeByVector(const engine::Vec2& vector);
void GetVectorByDegree(float degrees, engine::Vec2& out);
void GetSinCosByDegree(float degrees, float& sine, float& cosine);
/// A random whole-degree unit direction, turned back toward the box x 100..540, y 350..930 on each
/// axis where `position` lies outside it (bounds exclusive).
void GetWanderDirection(const engine::Vec2& position, engine::Vec2& direction);
