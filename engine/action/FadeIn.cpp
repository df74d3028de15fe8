/*
 * Creates fades to opacity 255; clone() keeps the type, so a copy still reverses into a full
 * fade-out.
 */
#include "engine/action/FadeIn.h"

#include "engine/action/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn(duration);
  action->autorelease();
  return action;
}

FadeIn* FadeIn::clone() const { return create(getDuration()); }

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

}  // namespace engine
