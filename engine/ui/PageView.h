// A horizontal run of pages, one shown at a time, turned by a swipe.
#pragma once

#include <functional>

#include "engine/ui/ScrollView.h"

namespace engine {

/// Pages are the widget children in order; page i stands (i - current) view widths to the right.
/// A drag that ends at least kTurnDistance left or right of where it began turns to the next or
/// the previous page (when there is one); every drag fires the page-turn callback once when it
/// settles, on release. Turning in code (setCurrentPageIndex) fires nothing.
class PageView : public ScrollView {
 public:
  enum class EventType { Turning = 0 };
  using PageTurnCallback = std::function<void(Ref* sender, EventType type)>;
  static constexpr float kTurnDistance = 50.0f;

  static PageView* create();

  void addPage(Widget* page);
  /// Adds the pages in order, laid out once: time in the number of pages, however many there are.
  void addPages(const std::vector<Widget*>& pages);
  /// Removes the page with clean-up; nothing past the end. The current page stays shown when it
  /// remains.
  void removePageAtIndex(size_t index);
  void removeAllPages();
  size_t getPageCount() const;
  Widget* getPage(size_t index) const { return getWidgetChild(index); }
  std::vector<Widget*> getPages() const { return getWidgetChildren(); }
  /// The page shown, -1 when there is none.
  int getCurrentPageIndex() const;
  /// Shows the page, clamped to the pages there are.
  void setCurrentPageIndex(int index);
  void setPageTurnCallback(PageTurnCallback callback) { turnCallback_ = std::move(callback); }
  void forceLayout() override;

 protected:
  PageView();
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;
  void applyScrollOffset(float) override {}
  void onDragMoved(const Vec2& delta) override;
  void onDragEnded(const Vec2& delta) override;

 private:
  int current_ = 0;
  float dragOffset_ = 0.0f;
  PageTurnCallback turnCallback_;
};

}  // namespace engine
