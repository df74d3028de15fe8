// Touch input: the host or a test queues points (view coordinates, origin top left, y down); the
// director delivers them at the start of the next frame.
#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchPoint {
  TouchPhase phase;
  Vec2 viewPoint;
};

class TouchDispatcher {
 public:
  void injectBegan(const Vec2& viewPoint) { queue_.push_back({TouchPhase::Began, viewPoint}); }
  void injectMoved(const Vec2& viewPoint) { queue_.push_back({TouchPhase::Moved, viewPoint}); }
  void injectEnded(const Vec2& viewPoint) { queue_.push_back({TouchPhase::Ended, viewPoint}); }
  void injectCancelled(const Vec2& viewPoint) { queue_.push_back({TouchPhase::Cancelled, viewPoint}); }
  size_t queued() const { return queue_.size(); }

  /// Delivers every queued point in order.
  void deliverQueued();
  /// Forgets queued points and any live touch.
  void reset();

 private:
  void dispatch(const TouchPoint& point);

  std::vector<TouchPoint> queue_;
};

}  // namespace engine
