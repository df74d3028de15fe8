/*
 * Toggles a selected flag when a touch is released on the box, then reports the new state to the
 * select callback.
 */
#include "engine/ui/CheckBox.h"

namespace engine {

CheckBox::CheckBox() { setTouchEnabled(true); }

CheckBox* CheckBox::create(bool selected) {
  auto* box = new CheckBox();
  box->init();
  box->selected_ = selected;
  box->autorelease();
  return box;
}

void CheckBox::releaseUpEvent() {
  // Callbacks may drop the last outside reference to the box; this one keeps it alive until the
  // end.
  RefPtr<CheckBox> hold(this);
  Widget::releaseUpEvent();
  selected_ = !selected_;
  if (!selectCallback_) return;
  // Calls a copy, so the callback may replace selectCallback_ while it runs.
  auto callback = selectCallback_;
  callback(this, selected_ ? EventType::Selected : EventType::Unselected);
}

Widget* CheckBox::createCloneInstance() const { return create(); }

void CheckBox::copySpecialProperties(const Widget* source) {
  if (const auto* box = dynamic_cast<const CheckBox*>(source)) selected_ = box->selected_;
}

}  // namespace engine
