#include "engine/input/TouchDispatcher.h"

namespace engine {

void TouchDispatcher::deliverQueued() {
  std::vector<TouchPoint> points;
  points.swap(queue_);
  for (const auto& p : points) dispatch(p);
}

void TouchDispatcher::reset() { queue_.clear(); }

void TouchDispatcher::dispatch(const TouchPoint&) {}

}  // namespace engine
