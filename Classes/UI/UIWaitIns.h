// The instructions (UI index 19): a picture book of how to play. Eight topic buttons open the
// content panel at the page their layout tag names; previous and next in the panel turn through
// pages 1 to 7, each one full picture.
#pragma once

#include <string>

#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

class UIWaitIns : public UIBase {
 public:
  static constexpr int kUIIndex = 19;
  static constexpr unsigned char kTopics = 8;
  static constexpr unsigned char kLastPage = 7;

  static UIWaitIns* create();
  /// The frame name of page n: "Resources/UI/WaitSet/Teaching/teach-01-%02d.jpg".
  static std::string PageFrame(unsigned char page);

  /// No page shown yet.
  void InitData() override;
  /// Loads the pages' sheet and the layout, attaches the topic and panel buttons, hides the panel.
  void InitUI() override;
  /// The close, panel close, previous and next buttons' handler, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// A topic button's handler: opens the page of the button's tag.
  void UITouchEventIns(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// Shows page n in the panel, with its number under it ("Page n of 7"), and the panel.
  void ShowInsContent(unsigned char page);

  unsigned char GetPage() const { return page; }

 protected:
  UIWaitIns() = default;

 private:
  friend class UIBase;
  engine::Widget* closeButton = nullptr;
  engine::Widget* panel = nullptr;
  engine::Widget* panelClose = nullptr;
  engine::Widget* previousButton = nullptr;
  engine::Widget* nextButton = nullptr;
  unsigned char page = 0;
};
