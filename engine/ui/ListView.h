// A scroll view whose widget children are items laid out in order along its axis.
#pragma once

#include "engine/ui/ScrollView.h"

namespace engine {

/// Items stack from the top (vertical) or from the left (horizontal), `margin` apart; the layout
/// runs at every change of the items, at forceLayout and when the list scrolls.
class ListView : public ScrollView {
 public:
  static ListView* create();

  /// Adds the item after the last one.
  void appendItem(Widget* item);
  /// Removes the last item with clean-up; nothing when the list is empty.
  void removeLastItem();
  void removeAllItems();
  size_t getItemCount() const;
  /// The item at the index, or null past the end.
  Widget* getItem(size_t index) const { return getWidgetChild(index); }
  std::vector<Widget*> getItems() const { return getWidgetChildren(); }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  void forceLayout() override;

 protected:
  ListView() = default;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;
  float getMaxScrollOffset() const override;
  void applyScrollOffset(float previous) override;

 private:
  float contentLength() const;

  float margin_ = 0.0f;
};

}  // namespace engine
