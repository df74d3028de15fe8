/*
 * Gives widgets their hit testing, lookups, cloning and touch handling. A touch event first goes
 * up to the nearest widget ancestor, which may claim it or pass it on, and only then reaches this
 * widget's callback. A release is reported as Ended when it falls inside and the touch was not
 * lost, otherwise as Cancelled. Cloning creates an instance of the right kind, copies its
 * properties and then its widget children.
 */
#include "engine/ui/Widget.h"

#include "engine/core/FileUtils.h"
#include "engine/ui/SpriteFrameCache.h"

namespace engine {

Widget* Widget::create() {
  auto* widget = new Widget();
  widget->init();
  widget->autorelease();
  return widget;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  const Size& size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return false;
  // The point is converted to the widget's own space, so the rectangle always starts at 0, 0. A
  // widget without area is never hit.
  return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
  // Starts at the parent: a point outside any clipping ancestor falls on a part that is not shown.
  for (const Node* n = getParent(); n; n = n->getParent()) {
    const auto* widget = dynamic_cast<const Widget*>(n);
    if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::hitsInside(const Vec2& worldPoint) const {
  return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

// --- lookups ------------------------------------------------------------------------------------

Node* Widget::seekByName(Node* root, const std::string& name) {
  if (!root) return nullptr;
  // The root itself counts. The search goes depth first, so a match deep under the first child is
  // found before the second child.
  if (root->getName() == name) return root;
  for (Node* child : root->getChildren())
    if (Node* found = seekByName(child, name)) return found;
  return nullptr;
}

Node* Widget::seekByTag(Node* root, int tag) {
  if (!root) return nullptr;
  // Searches in the same order as seekByName, so with duplicate tags the first in depth-first
  // order is returned.
  if (root->getTag() == tag) return root;
  for (Node* child : root->getChildren())
    if (Node* found = seekByTag(child, tag)) return found;
  return nullptr;
}

// --- cloning ------------------------------------------------------------------------------------

Widget* Widget::createCloneInstance() const { return create(); }

void Widget::copySpecialProperties(const Widget*) {}

// The touch callback is not copied here. The subclass part comes last, when the common properties
// are already in place.
void Widget::copyProperties(const Widget* source) {
  setName(source->getName());
  setTag(source->getTag());
  setLocalZOrder(source->getLocalZOrder());
  setAnchorPoint(source->getAnchorPoint());
  setContentSize(source->getContentSize());
  setPosition(source->getPosition());
  setScale(source->getScaleX(), source->getScaleY());
  setRotation(source->getRotation());
  setVisible(source->isVisible());
  setCascadeOpacityEnabled(source->isCascadeOpacityEnabled());
  setCascadeColorEnabled(source->isCascadeColorEnabled());
  setOpacity(source->getOpacity());
  setColor(source->getColor());
  enabled_ = source->enabled_;
  touchEnabled_ = source->touchEnabled_;
  bright_ = source->bright_;
  copySpecialProperties(source);
}

Widget* Widget::clone() const {
  Widget* copy = createCloneInstance();
  copy->copyProperties(this);
  // Child nodes that are not widgets are left out of the copy. Layout is forced only once the
  // children are there to be placed.
  for (Node* child : getChildren())
    if (auto* widget = dynamic_cast<Widget*>(child)) copy->addChild(widget->clone());
  copy->forceLayout();
  return copy;
}

// --- touch --------------------------------------------------------------------------------------

void Widget::fireTouchEvent(TouchEventType type) {
  if (!touchCallback_) return;
  // Copy and hold: the callback may replace itself, remove or free this widget.
  auto callback = touchCallback_;
  RefPtr<Widget> hold(this);
  callback(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, const Vec2& point) {
  for (Node* n = getParent(); n; n = n->getParent())
    if (auto* widget = dynamic_cast<Widget*>(n)) {
      // Only the nearest widget is told; whether the event goes further up is decided by its
      // interceptTouchEvent.
      widget->interceptTouchEvent(type, sender, point);
      return;
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& point) {
  // Passes the original sender on, so an ancestor higher up knows which widget was touched.
  propagateTouchEvent(type, sender, point);
}

void Widget::handleTouchBegan(const Vec2& point) {
  // Ancestors and the callback may release this widget, which must live until the method returns.
  RefPtr<Widget> hold(this);
  beganPosition_ = movePosition_ = point;
  highlighted_ = true;
  // A touch lost to an ancestor stays lost until the next one begins.
  touchLost_ = false;
  propagateTouchEvent(TouchEventType::Began, this, point);
  fireTouchEvent(TouchEventType::Began);
}

void Widget::handleTouchMoved(const Vec2& point) {
  RefPtr<Widget> hold(this);
  movePosition_ = point;
  propagateTouchEvent(TouchEventType::Moved, this, point);
  // Read after the ancestors have seen the move, since a scroll view may claim the touch there.
  highlighted_ = !touchLost_ && hitsInside(point);
  fireTouchEvent(TouchEventType::Moved);
}

void Widget::handleTouchEnded(const Vec2& point) {
  RefPtr<Widget> hold(this);
  endPosition_ = point;
  propagateTouchEvent(TouchEventType::Ended, this, point);
  // Decided before the callback runs, because that may move or remove the widget.
  const bool inside = !touchLost_ && hitsInside(point);
  highlighted_ = false;
  if (inside)
    releaseUpEvent();
  else
    cancelUpEvent();
}

void Widget::handleTouchCancelled(const Vec2& point) {
  RefPtr<Widget> hold(this);
  endPosition_ = point;
  highlighted_ = false;
  propagateTouchEvent(TouchEventType::Cancelled, this, point);
  cancelUpEvent();
}

void Widget::releaseUpEvent() { fireTouchEvent(TouchEventType::Ended); }

void Widget::cancelUpEvent() { fireTouchEvent(TouchEventType::Cancelled); }

// --- pictures -----------------------------------------------------------------------------------

std::string Widget::loadImage(const std::string& name, TextureResType type, const std::string& user, Size* size) {
  // An empty result means that there is no picture; `size` then keeps its value.
  if (name.empty()) return "";
  if (type == TextureResType::Plist) {
    const SpriteFrame* frame = SpriteFrameCache::getInstance()->findOrReport(name, user);
    if (!frame) return "";
    if (size) *size = frame->rect.size;
    return name;
  }
  const Size fileSize = FileUtils::getInstance()->getImageSize(name);
  // A file whose size is unknown still returns its name and leaves `size` unchanged, so callers
  // should set a fallback beforehand.
  if (size && fileSize.width > 0) *size = fileSize;
  return name;
}

}  // namespace engine
