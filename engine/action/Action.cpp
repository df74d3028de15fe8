/*
 * Binds an action to its target for a run and unbinds it.
 */
#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  ++startCount_;
}

void Action::stop() { target_ = nullptr; }

}  // namespace engine
