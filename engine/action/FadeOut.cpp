/*
 * Creates fades to opacity 0; clone() keeps the type, so a copy still reverses into a full
 * fade-in.
 */
#include "engine/action/FadeOut.h"

#include "engine/action/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
  auto* action = new FadeOut(duration);
  action->autorelease();
  return action;
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

}  // namespace engine
