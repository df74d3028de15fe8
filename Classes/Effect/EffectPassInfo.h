// The record handed along an effect chain and into units: who acts, on whom, where, which way.
#pragma once

#include "engine/base/Types.h"

class Affectable;
struct SkillData;

struct EffectPassInfo {
  /// The skill that started the chain; null for chains no skill started.
  const SkillData* skill = nullptr;
  Affectable* source = nullptr;
  Affectable* target = nullptr;
  /// Design coordinates; the unit-choosing selections read (0, 0) as the source's position.
  engine::Vec2 position;
  /// Not normalised: a swipe delta, or from a selection's centre to its target.
  engine::Vec2 direction;
};
