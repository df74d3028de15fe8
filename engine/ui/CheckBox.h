// A check box: a selected state that a touch toggles.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {

/// Touch-enabled by default. A touch released on the box first fires the touch callback's Ended,
/// then toggles the state and fires the select callback with the new state. Setting the state in
/// code fires nothing.
class CheckBox : public Widget {
 public:
  enum class EventType { Selected = 0, Unselected = 1 };
  using SelectCallback = std::function<void(Ref* sender, EventType type)>;

  static CheckBox* create(bool selected = false);

  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  void setSelectCallback(SelectCallback callback) { selectCallback_ = std::move(callback); }

 protected:
  CheckBox();
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;
  void releaseUpEvent() override;

 private:
  bool selected_ = false;
  SelectCallback selectCallback_;
};

}  // namespace engine
