// A clipping panel whose content scrolls along one axis when a touch drags it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine {

/// Touch-enabled and clipping by default. While touch-enabled it also watches the touches its
/// descendants take: once a touch has moved more than kDragThreshold along the axis, the view drags
/// its content and the descendant's release arrives as Cancelled. The offset is the distance
/// scrolled from the top (vertical) or from the left (horizontal), 0 to the content's overhang.
class ScrollView : public Layout {
 public:
  enum class Direction { Vertical, Horizontal };
  static constexpr float kDragThreshold = 10.0f;

  static ScrollView* create();

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  /// Size of the scrolled content; an empty size means the view's own size.
  void setInnerContainerSize(const Size& size);
  Size getInnerContainerSize() const;
  float getScrollOffset() const { return offset_; }
  /// Scrolls to the offset, clamped to the content.
  void setScrollOffset(float offset);
  void jumpToTop() { setScrollOffset(0.0f); }
  bool isDragging() const { return dragging_; }

 protected:
  ScrollView();
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;

  /// How far the content reaches past the view along the axis (at least 0).
  virtual float getMaxScrollOffset() const;
  /// Shows the current offset; the base moves the children by the change from `previous`.
  virtual void applyScrollOffset(float previous);
  /// A drag moved by `delta` from where the touch began; the base scrolls along the axis.
  virtual void onDragMoved(const Vec2& delta);
  /// The drag's touch was released (or cancelled) `delta` from where it began.
  virtual void onDragEnded(const Vec2&) {}
  float axisDelta(const Vec2& delta) const { return direction_ == Direction::Vertical ? delta.y : -delta.x; }
  /// The widget children in order (the items of a list, the pages of a page view).
  std::vector<Widget*> getWidgetChildren() const;
  /// The widget child at the index, or null past the end.
  Widget* getWidgetChild(size_t index) const;

  void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& point) override;
  void handleTouchBegan(const Vec2& point) override;
  void handleTouchMoved(const Vec2& point) override;
  void handleTouchEnded(const Vec2& point) override;
  void handleTouchCancelled(const Vec2& point) override;

 private:
  void trackTouch(TouchEventType type, Widget* sender, const Vec2& point);
  bool watchesTouches() const { return isTouchEnabled() && isEnabled() && isVisibleInTree(); }

  Direction direction_ = Direction::Vertical;
  Size inner_;
  float offset_ = 0.0f;
  float dragStartOffset_ = 0.0f;
  Vec2 trackStart_;
  bool tracking_ = false;
  bool dragging_ = false;
};

}  // namespace engine
