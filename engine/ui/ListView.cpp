/*
 * Places items one after another along the scroll axis, using the scroll offset and each item's
 * scaled size. Changes to the items or the margin end in forceLayout(), which sets the current
 * offset again so that ScrollView runs the placement anew. contentLength() decides how far the
 * list can scroll.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

ListView* ListView::create() {
  auto* view = new ListView();
  view->init();
  view->autorelease();
  return view;
}

size_t ListView::getItemCount() const { return getItems().size(); }

void ListView::appendItem(Widget* item) {
  if (!item) return;
  addChild(item);
  forceLayout();
}

void ListView::removeLastItem() {
  auto items = getItems();
  if (items.empty()) return;
  removeChild(items.back(), true);
  forceLayout();
}

void ListView::removeAllItems() {
  // getItems() returns a vector of its own, so removing children does not disturb the loop.
  for (Widget* item : getItems()) removeChild(item, true);
  forceLayout();
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  forceLayout();
}

float ListView::contentLength() const {
  float length = 0.0f;
  const bool vertical = getDirection() == Direction::Vertical;
  auto items = getItems();
  for (const Widget* item : items) {
    const Size& s = item->getContentSize();
    length += vertical ? s.height * item->getScaleY() : s.width * item->getScaleX();
  }
  // Margins lie only between items: three of height 30 with a margin of 10 give 90 + 20 = 110, so
  // a view 100 high scrolls by at most 10.
  if (items.size() > 1) length += margin_ * static_cast<float>(items.size() - 1);
  return length;
}

float ListView::getMaxScrollOffset() const {
  const Size& view = getContentSize();
  return std::max(0.0f, contentLength() - (getDirection() == Direction::Vertical ? view.height : view.width));
}

void ListView::applyScrollOffset(float) {
  const bool vertical = getDirection() == Direction::Vertical;
  const float viewHeight = getContentSize().height;
  // A vertical list starts at the top edge and works down. With height 100, offset 0, margin 10
  // and two items 30 high, the bottoms are 70 and 30; an offset of 20 raises both by 20.
  float cursor = vertical ? viewHeight + getScrollOffset() : -getScrollOffset();
  for (Widget* item : getItems()) {
    const float w = item->getContentSize().width * item->getScaleX();
    const float h = item->getContentSize().height * item->getScaleY();
    const Vec2& anchor = item->getAnchorPoint();
    if (vertical) {
      const float bottom = cursor - h;
      item->setPosition(Vec2(anchor.x * w, bottom + anchor.y * h));
      cursor = bottom - margin_;
    } else {
      // Horizontal items are aligned to the top edge.
      item->setPosition(Vec2(cursor + anchor.x * w, viewHeight - h + anchor.y * h));
      cursor += w + margin_;
    }
  }
}

void ListView::forceLayout() { setScrollOffset(getScrollOffset()); }

Widget* ListView::createCloneInstance() const { return create(); }

void ListView::copySpecialProperties(const Widget* source) {
  ScrollView::copySpecialProperties(source);
  if (const auto* view = dynamic_cast<const ListView*>(source)) margin_ = view->margin_;
}

}  // namespace engine
