/*
 * Turns queued points into calls on one receiver per touch. The began point picks the receiver:
 * the running scene is searched for a widget, and failing that the listeners are asked until one
 * claims. Later points go to that same receiver, which is checked again each time because it may
 * have gone meanwhile. live_ marks a touch in progress; widgetHolds_ with widget_, or else
 * claimer_, says who has it. Listeners removed while listener callbacks run are only marked, and
 * are erased once dispatching_ is back to 0.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {
bool takesTouches(const Widget* widget, const Vec2& point) {
  return widget->isEnabled() && widget->isTouchEnabled() && widget->hitsInside(point);
}

/// Whether the widget and every widget above it are enabled: a disabled panel or page view stops
/// the touches of everything in it.
bool enabledInTree(const Widget* widget) {
  for (const Node* node = widget; node != nullptr; node = node->getParent())
    if (const auto* above = dynamic_cast<const Widget*>(node); above && !above->isEnabled()) return false;
  return true;
}

// The topmost widget under the point that takes touches: children with z >= 0 lie above their
// parent, the others below it; later children lie above earlier ones. A hidden node or a disabled
// widget hides its whole subtree from touches.
Widget* findTaker(Node* node, const Vec2& point) {
  if (!node->isVisible()) return nullptr;
  if (const auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->isEnabled()) return nullptr;
  const auto& children = node->getChildren();
  size_t i = children.size();
  // Walks from the last child down and stops at the first negative z, which relies on the children
  // being sorted by z. With z values -1, 0, 0 the third child is asked, then the second, then the
  // node itself, then the first.
  for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
    if (Widget* found = findTaker(children[i - 1], point)) return found;
  auto* widget = dynamic_cast<Widget*>(node);
  if (widget && takesTouches(widget, point)) return widget;
  for (; i > 0; --i)
    if (Widget* found = findTaker(children[i - 1], point)) return found;
  return nullptr;
}
}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

TouchListenerId TouchDispatcher::addTouchListener(int priority, TouchListener listener) {
  auto entry = std::make_shared<Entry>(Entry{nextId_++, priority, std::move(listener)});
  auto pos = std::upper_bound(listeners_.begin(), listeners_.end(), entry, [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->id < b->id;
  });
  listeners_.insert(pos, entry);
  return entry->id;
}

void TouchDispatcher::removeTouchListener(TouchListenerId id) {
  if (auto entry = findLive(id)) entry->removed = true;
  purgeIfIdle();
}

bool TouchDispatcher::hasTouchListener(TouchListenerId id) const { return findLive(id) != nullptr; }

size_t TouchDispatcher::touchListenerCount() const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& e) { return !e->removed; }));
}

// Ids start at 1, so a claimer_ of 0 finds nothing.
std::shared_ptr<TouchDispatcher::Entry> TouchDispatcher::findLive(TouchListenerId id) const {
  for (const auto& entry : listeners_)
    if (entry->id == id && !entry->removed) return entry;
  return nullptr;
}

void TouchDispatcher::purgeIfIdle() {
  if (dispatching_ == 0) std::erase_if(listeners_, [](const auto& e) { return e->removed; });
}

Widget* TouchDispatcher::getTouchedWidget() const { return live_ && widgetHolds_ ? widget_.get() : nullptr; }

void TouchDispatcher::deliverQueued() {
  std::vector<TouchPoint> points;
  // Swapped out first, so points that a callback injects wait for the next call and do not disturb
  // this walk.
  points.swap(queue_);
  for (const auto& p : points) dispatch(p);
}

void TouchDispatcher::reset() {
  queue_.clear();
  live_ = widgetHolds_ = false;
  widget_ = nullptr;
  claimer_ = 0;
  for (auto& entry : listeners_) entry->removed = true;
  purgeIfIdle();
}

Vec2 TouchDispatcher::toDesign(const Vec2& viewPoint) const {
  Director* director = Director::getInstance();
  if (GLView* view = director->getOpenGLView()) return view->convertViewToDesign(viewPoint);
  // With no view, only the y axis is flipped: at a window height of 640, y 100 becomes 540.
  return Vec2(viewPoint.x, director->getWinSize().height - viewPoint.y);
}

void TouchDispatcher::track(const TouchPoint& point) {
  // Read before location_ is overwritten. A began point is its own predecessor, so its delta is
  // zero.
  touch_.previous_ = point.phase == TouchPhase::Began ? toDesign(point.viewPoint) : touch_.location_;
  touch_.location_ = toDesign(point.viewPoint);
  touch_.view_ = point.viewPoint;
  if (point.phase == TouchPhase::Began) {
    touch_.start_ = touch_.location_;
    touch_.startView_ = point.viewPoint;
  }
}

void TouchDispatcher::dispatch(const TouchPoint& point) {
  if (point.phase == TouchPhase::Began) {
    if (live_) {
      DeviceLog::write(LogPriority::Debug, "Touch", "a second touch while one is live is ignored");
      return;
    }
    // Set even if nobody takes the touch, so a second began is still ignored until this touch
    // ends.
    live_ = true;
    track(point);
    Scene* scene = Director::getInstance()->getRunningScene();
    Widget* widget = scene ? findTaker(scene, touch_.location_) : nullptr;
    if (widget) {
      widgetHolds_ = true;
      widget_ = widget;
      RefPtr<Widget> hold(widget);
      widget->handleTouchBegan(touch_.location_);
    } else {
      offerToListeners();
    }
    return;
  }
  if (!live_) return;
  track(point);
  const bool last = point.phase != TouchPhase::Moved;
  // Cleared before delivery, so isTouchActive() is already false inside the ended handler; the
  // holder is cleared afterwards, since delivery still needs it.
  if (last) live_ = false;
  if (widgetHolds_)
    deliverToWidget(point.phase);
  else
    deliverToClaimer(point.phase);
  if (last) {
    widgetHolds_ = false;
    widget_ = nullptr;
    claimer_ = 0;
  }
}

void TouchDispatcher::deliverToWidget(TouchPhase phase) {
  Widget* widget = widget_.get();
  // Null means the widget was destroyed during the touch. With widgetHolds_ cleared and claimer_
  // 0, the remaining points reach nobody rather than passing to the listeners.
  if (!widget) {
    widgetHolds_ = false;
    return;
  }
  RefPtr<Widget> hold(widget);
  Scene* scene = Director::getInstance()->getRunningScene();
  const bool holds = widget->isRunning() && scene && widget->getScene() == scene && widget->isVisibleInTree() &&
                     enabledInTree(widget);
  const Vec2 point = touch_.location_;
  // Even an ended point arrives as cancelled here. The hold is dropped before the call, so
  // getTouchedWidget() gives null inside the handler.
  if (!holds) {
    widgetHolds_ = false;
    widget_ = nullptr;
    widget->handleTouchCancelled(point);
    return;
  }
  switch (phase) {
    case TouchPhase::Moved: widget->handleTouchMoved(point); break;
    case TouchPhase::Ended: widget->handleTouchEnded(point); break;
    case TouchPhase::Cancelled: widget->handleTouchCancelled(point); break;
    case TouchPhase::Began: break;
  }
}

void TouchDispatcher::offerToListeners() {
  ++dispatching_;
  // The copy keeps the entries alive and the walk steady while callbacks add or remove listeners:
  // those added are not asked, those removed are skipped by their flag.
  const auto snapshot = listeners_;
  for (const auto& entry : snapshot) {
    if (entry->removed || !entry->listener.onTouchBegan) continue;
    auto began = entry->listener.onTouchBegan;
    if (began(touch_)) {
      claimer_ = entry->id;
      break;
    }
  }
  --dispatching_;
  purgeIfIdle();
}

void TouchDispatcher::deliverToClaimer(TouchPhase phase) {
  auto entry = findLive(claimer_);
  // A claimer that has been removed is not replaced; the rest of its touch goes to nobody.
  if (!entry) return;
  const TouchListener& l = entry->listener;
  std::function<void(const Touch&)> callback;
  switch (phase) {
    case TouchPhase::Moved: callback = l.onTouchMoved; break;
    case TouchPhase::Ended: callback = l.onTouchEnded; break;
    case TouchPhase::Cancelled: callback = l.onTouchCancelled ? l.onTouchCancelled : l.onTouchEnded; break;
    case TouchPhase::Began: break;
  }
  if (!callback) return;
  const Touch touch = touch_;
  ++dispatching_;
  callback(touch);
  --dispatching_;
  purgeIfIdle();
}

}  // namespace engine
