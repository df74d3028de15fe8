/*
 * Lays pages side by side, one view width apart, and shifts them together by the current drag.
 * Changes to the pages or the index go through forceLayout(), which also clamps current_ to the
 * pages present.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

namespace engine {

PageView::PageView() { setDirection(Direction::Horizontal); }

PageView* PageView::create() {
  auto* view = new PageView();
  view->init();
  view->autorelease();
  return view;
}

size_t PageView::getPageCount() const { return getPages().size(); }

int PageView::getCurrentPageIndex() const { return getPageCount() == 0 ? -1 : current_; }

void PageView::addPage(Widget* page) {
  if (!page) return;
  addChild(page);
  forceLayout();
}

void PageView::addPages(const std::vector<Widget*>& pages) {
  for (Widget* page : pages)
    if (page) addChild(page);
  forceLayout();
}

void PageView::removePageAtIndex(size_t index) {
  Widget* page = getPage(index);
  if (!page) return;
  // Showing page 2 and removing page 0 makes the same page number 1. If the current page itself
  // goes, its successor takes over, or forceLayout() clamps to the new last page.
  if (static_cast<int>(index) < current_) --current_;
  removeChild(page, true);
  forceLayout();
}

void PageView::removeAllPages() {
  for (Widget* page : getPages()) removeChild(page, true);
  current_ = 0;
  forceLayout();
}

void PageView::setCurrentPageIndex(int index) {
  current_ = index;
  forceLayout();
}

void PageView::forceLayout() {
  auto pages = getPages();
  // Clamping needs at least one page, otherwise the upper limit would be -1. An index set on an
  // empty view stays as given until then.
  if (pages.empty()) return;
  current_ = std::clamp(current_, 0, static_cast<int>(pages.size()) - 1);
  const float width = getContentSize().width;
  for (size_t i = 0; i < pages.size(); ++i) {
    Widget* page = pages[i];
    const Vec2& anchor = page->getAnchorPoint();
    // With width 300, current_ 1 and a drag of -40, the first three pages start at -340, -40 and
    // 260.
    const float left = (static_cast<float>(i) - static_cast<float>(current_)) * width + dragOffset_;
    page->setPosition(Vec2(left + anchor.x * page->getContentSize().width * page->getScaleX(),
                           anchor.y * page->getContentSize().height * page->getScaleY()));
  }
}

void PageView::onDragMoved(const Vec2& delta) {
  // Assigned, not added: `delta` is taken as the whole drag so far.
  dragOffset_ = delta.x;
  forceLayout();
}

void PageView::onDragEnded(const Vec2& delta) {
  // The callback may release this view, hence the extra reference; it is called through a copy
  // because it may also replace turnCallback_.
  RefPtr<PageView> hold(this);
  dragOffset_ = 0.0f;
  const int last = static_cast<int>(getPageCount()) - 1;
  if (delta.x <= -kTurnDistance && current_ < last) ++current_;
  else if (delta.x >= kTurnDistance && current_ > 0) --current_;
  forceLayout();
  if (!turnCallback_) return;
  auto callback = turnCallback_;
  // Runs after the layout, and also when the drag was too short to turn the page.
  callback(this, EventType::Turning);
}

Widget* PageView::createCloneInstance() const { return create(); }

void PageView::copySpecialProperties(const Widget* source) {
  ScrollView::copySpecialProperties(source);
  if (const auto* view = dynamic_cast<const PageView*>(source)) current_ = view->current_;
}

}  // namespace engine
