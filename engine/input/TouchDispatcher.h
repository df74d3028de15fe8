// Touch input: the host or a test queues points (view coordinates, origin top left, y down); the
// director delivers them at the start of the next frame, first to the widgets of the running
// scene, then to the fixed-priority touch listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;
class Widget;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchPoint {
  TouchPhase phase;
  Vec2 viewPoint;
};

/// The live touch as listeners see it, in design coordinates (origin bottom left, y up) and in view
/// coordinates.
class Touch {
 public:
  const Vec2& getLocation() const { return location_; }
  const Vec2& getStartLocation() const { return start_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getLocationInView() const { return view_; }
  const Vec2& getStartLocationInView() const { return startView_; }
  Vec2 getDelta() const { return location_ - previous_; }

 private:
  friend class TouchDispatcher;
  Vec2 location_, start_, previous_, view_, startView_;
};

/// A one-by-one listener. Its began callback claims the touch by returning true; a claimed touch
/// is swallowed (no later listener sees it), and its moves and its end go to the claimer alone,
/// for as long as it stays registered. A cancelled touch reaches the cancelled callback, or the
/// ended one when there is none. Callbacks may add and remove listeners.
struct TouchListener {
  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;
};

using TouchListenerId = uint64_t;

/// One touch at a time: a began while a touch is live is ignored, and so are moves and ends with no
/// live touch. A touch goes to the topmost widget that takes it (drawn last: higher z order, then
/// later insertion, children above their parent); it needs the widget and its ancestors visible
/// and enabled, the widget touch-enabled, and the point on it inside every clipping ancestor. When
/// no widget takes it, the listeners are asked in ascending priority (ties in registration order);
/// a listener added after a touch began gets nothing of it. A widget that is hidden or disabled (it
/// or an ancestor), or taken out of the running scene while it holds the touch gets it as
/// cancelled at the next point, and nothing more of it.
class TouchDispatcher {
 public:
  TouchDispatcher();
  ~TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  void injectBegan(const Vec2& viewPoint) { queue_.push_back({TouchPhase::Began, viewPoint}); }
  void injectMoved(const Vec2& viewPoint) { queue_.push_back({TouchPhase::Moved, viewPoint}); }
  void injectEnded(const Vec2& viewPoint) { queue_.push_back({TouchPhase::Ended, viewPoint}); }
  void injectCancelled(const Vec2& viewPoint) { queue_.push_back({TouchPhase::Cancelled, viewPoint}); }
  size_t queued() const { return queue_.size(); }

  TouchListenerId addTouchListener(int priority, TouchListener listener);
  /// Unknown or already removed ids are ignored.
  void removeTouchListener(TouchListenerId id);
  bool hasTouchListener(TouchListenerId id) const;
  size_t touchListenerCount() const;

  bool isTouchActive() const { return live_; }
  /// The widget holding the live touch, or null.
  Widget* getTouchedWidget() const;

  /// Delivers every queued point in order.
  void deliverQueued();
  /// Forgets queued points, the live touch and every listener.
  void reset();

 private:
  struct Entry {
    TouchListenerId id;
    int priority;
    TouchListener listener;
    bool removed = false;
  };

  void dispatch(const TouchPoint& point);
  void track(const TouchPoint& point);
  void deliverToWidget(TouchPhase phase);
  void deliverToClaimer(TouchPhase phase);
  void offerToListeners();
  std::shared_ptr<Entry> findLive(TouchListenerId id) const;
  void purgeIfIdle();
  Vec2 toDesign(const Vec2& viewPoint) const;

  std::vector<std::shared_ptr<Entry>> listeners_;  // sorted by (priority, id)
  std::vector<TouchPoint> queue_;
  Touch touch_;
  bool live_ = false;
  bool widgetHolds_ = false;
  WeakRef<Widget> widget_;
  TouchListenerId claimer_ = 0;
  TouchListenerId nextId_ = 1;
  int dispatching_ = 0;
};

}  // namespace engine
