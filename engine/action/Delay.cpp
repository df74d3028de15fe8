/*
 * Creates autoreleased waits; a clone shares only the duration, not the progress.
 */
#include "engine/action/Delay.h"

namespace engine {

Delay* Delay::create(float duration) {
  auto* action = new Delay(duration);
  action->autorelease();
  return action;
}

Delay* Delay::clone() const { return create(getDuration()); }

}  // namespace engine
