/*
 * Turns touches into scrolling and offsets into child positions. The view's own touches arrive
 * through the handleTouch methods and those of its descendants through interceptTouchEvent, and
 * both feed trackTouch, which keeps the state of one drag. Once a drag starts, each move goes to
 * onDragMoved, which sets the offset through setScrollOffset, and applyScrollOffset then shifts
 * the children. Subclasses can replace these hooks and keep the touch tracking.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollView::ScrollView() {
  setTouchEnabled(true);
  setClippingEnabled(true);
}

ScrollView* ScrollView::create() {
  auto* view = new ScrollView();
  view->init();
  view->autorelease();
  return view;
}

void ScrollView::setInnerContainerSize(const Size& size) {
  inner_ = size;
  // Sets the old offset again so that it is clamped to the new size: shrunken content must not
  // stay scrolled past its end.
  setScrollOffset(offset_);
}

Size ScrollView::getInnerContainerSize() const {
  return inner_.width > 0 || inner_.height > 0 ? inner_ : getContentSize();
}

float ScrollView::getMaxScrollOffset() const {
  const Size inner = getInnerContainerSize();
  const Size& view = getContentSize();
  // Content 500 high in a view 300 high gives 200; content smaller than the view gives a negative
  // overhang, raised to 0 below.
  const float overhang = direction_ == Direction::Vertical ? inner.height - view.height : inner.width - view.width;
  return std::max(0.0f, overhang);
}

void ScrollView::setScrollOffset(float offset) {
  const float previous = offset_;
  offset_ = std::clamp(offset, 0.0f, getMaxScrollOffset());
  applyScrollOffset(previous);
}

void ScrollView::applyScrollOffset(float previous) {
  // The children hold scrolled positions, so only the clamped change is applied. With a maximum of
  // 200, going from 150 to 250 stops at 200 and moves them up by 50.
  const float change = offset_ - previous;
  if (change == 0.0f) return;
  const Vec2 shift = direction_ == Direction::Vertical ? Vec2(0, change) : Vec2(-change, 0);
  for (Node* child : getChildren()) child->setPosition(child->getPosition() + shift);
}

std::vector<Widget*> ScrollView::getWidgetChildren() const {
  std::vector<Widget*> widgets;
  for (Node* child : getChildren())
    if (auto* widget = dynamic_cast<Widget*>(child)) widgets.push_back(widget);
  return widgets;
}

// The index counts widgets only, not other child nodes. Each call builds the whole list, so a loop
// should fetch getWidgetChildren once.
Widget* ScrollView::getWidgetChild(size_t index) const {
  auto widgets = getWidgetChildren();
  return index < widgets.size() ? widgets[index] : nullptr;
}

// The delta is measured from the start of the touch, so it is added to the offset saved there and
// not to the current one, which would count earlier moves again.
void ScrollView::onDragMoved(const Vec2& delta) { setScrollOffset(dragStartOffset_ + axisDelta(delta)); }

void ScrollView::trackTouch(TouchEventType type, Widget* sender, const Vec2& point) {
  if (type == TouchEventType::Began) {
    tracking_ = true;
    dragging_ = false;
    trackStart_ = point;
    dragStartOffset_ = offset_;
    return;
  }
  // A move or release without a tracked Began has no start point to measure from.
  if (!tracking_) return;
  const Vec2 delta = point - trackStart_;
  if (type == TouchEventType::Moved && watchesTouches()) {
    // The threshold matters only for starting: exactly 10 is not yet a drag, and a drag that comes
    // back within 10 goes on.
    if (!dragging_ && std::abs(axisDelta(delta)) > kDragThreshold) dragging_ = true;
    if (dragging_) {
      if (sender != this) sender->loseTouchToAncestor();
      onDragMoved(delta);
    }
    return;
  }
  // The release, a cancel, or the view stopped watching in mid-touch: the drag ends here.
  tracking_ = false;
  // The flag is cleared before the hook runs, so isDragging is already false inside onDragEnded. A
  // touch that never passed the threshold ends without calling it.
  if (dragging_) {
    dragging_ = false;
    onDragEnded(delta);
  }
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& point) {
  // A view that stops watching in mid-touch must still see the next event, or its drag would never
  // end.
  if (watchesTouches() || tracking_) trackTouch(type, sender, point);
  if (!watchesTouches()) Widget::interceptTouchEvent(type, sender, point);
}

void ScrollView::handleTouchBegan(const Vec2& point) {
  trackTouch(TouchEventType::Began, this, point);
  Widget::handleTouchBegan(point);
}

void ScrollView::handleTouchMoved(const Vec2& point) {
  trackTouch(TouchEventType::Moved, this, point);
  Widget::handleTouchMoved(point);
}

void ScrollView::handleTouchEnded(const Vec2& point) {
  trackTouch(TouchEventType::Ended, this, point);
  Widget::handleTouchEnded(point);
}

void ScrollView::handleTouchCancelled(const Vec2& point) {
  trackTouch(TouchEventType::Cancelled, this, point);
  Widget::handleTouchCancelled(point);
}

Widget* ScrollView::createCloneInstance() const { return create(); }

void ScrollView::copySpecialProperties(const Widget* source) {
  Layout::copySpecialProperties(source);
  if (const auto* view = dynamic_cast<const ScrollView*>(source)) {
    direction_ = view->direction_;
    inner_ = view->inner_;
    // Stored without moving anything: clone copies the children afterwards, with positions that
    // already include this offset.
    offset_ = view->offset_;
  }
}

}  // namespace engine
