// The promotions screen (UI index 23): a scrolling list of the promotion pictures of "Data/AD.json",
// newest id first, with a close button. The lobby shows it above every other lobby screen at the
// first lobby visit of each day and when the settings hub asks for it.
#pragma once

#include <string>

#include "UI/UIBase.h"
#include "UI/UIListBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
}

class UIWaitAd : public UIBase, public UIListBase<std::string> {
 public:
  static constexpr int kUIIndex = 23;

  static UIWaitAd* create();

  /// Adds the promotion sheet, loads the layout, binds the close button and lists every picture in
  /// descending id order.
  void InitUI() override;
  /// Visible only when shown and the list holds at least one picture.
  void Show(bool show) override;
  /// One row: the picture, at its own size.
  void SetListData(engine::ImageView* row, const std::string& path, unsigned short index) override;
  /// The close button, on a touch that ends on it.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

 protected:
  UIWaitAd() = default;

 private:
  friend class UIBase;
  engine::Button* closeButton = nullptr;
};
