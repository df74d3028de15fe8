/*
 * Shows the instructions one picture at a time in a panel above the topic buttons' screen. Topic,
 * previous and next buttons all end in ShowInsContent, which alone moves to another page and
 * records it, so turning continues from whichever page was opened last. The range is kept by the
 * previous and next branches, not by ShowInsContent, so the topic tags set in the layout must
 * themselves name existing pages.
 */
#include "UI/UIWaitIns.h"

#include <cstdio>

#include "Base/MySingleton.h"
#include "Mgr/MyAudioMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;

void Click() { MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false); }
}  // namespace

UIWaitIns* UIWaitIns::create() { return CreateScreen<UIWaitIns>(); }

std::string UIWaitIns::PageFrame(unsigned char page) {
  char name[64];
  // The number is padded to two digits: page 3 gives "teach-01-03.jpg" at the end of the path.
  std::snprintf(name, sizeof name, "Resources/UI/WaitSet/Teaching/teach-01-%02d.jpg", page);
  return name;
}

void UIWaitIns::InitData() { page = 0; }

void UIWaitIns::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Combine/WaitSetTeaching_UI.plist",
                                                                   "Combine/WaitSetTeaching_UI.png");
  engine::Layout* root = UIAddCsb("WaitSetTeaching", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  closeButton = UISeekButton(root, "WaitSetTeaching_Close");
  if (closeButton != nullptr) closeButton->setTouchCallback(onTouch);
  for (int k = 1; k <= kTopics; ++k) {
    engine::Button* topic = UISeekButton(root, "WaitSetTeaching_ButtonP" + std::to_string(k));
    // A topic missing from the layout is passed over and the others still get their handler.
    if (topic == nullptr) continue;
    topic->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventIns(sender, type); });
  }
  panel = UISeekImageView(root, "WaitSetTeaching_Teaching");
  if (panel != nullptr) panel->setVisible(false);
  panelClose = UISeekButton(panel, "WaitSetTeaching_TeachingButton");
  previousButton = UISeekButton(panel, "WaitSetTeaching_TeachingButton2");
  nextButton = UISeekButton(panel, "WaitSetTeaching_TeachingButton1");
  for (engine::Widget* button : {panelClose, previousButton, nextButton})
    if (button != nullptr) button->setTouchCallback(onTouch);
}

// Previous works from page 2 up and next up to page 6, so pages 1 and 7 are the ends; there the
// button only clicks. A null sender is refused because it would equal a button that was not found.
void UIWaitIns::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  Click();
  if (sender == closeButton) {
    Show(false);
  } else if (sender == panelClose && panel != nullptr) {
    panel->setVisible(false);
  } else if (sender == previousButton && page >= 2) {
    ShowInsContent(static_cast<unsigned char>(page - 1));
  } else if (sender == nextButton && page <= kLastPage - 1) {
    ShowInsContent(static_cast<unsigned char>(page + 1));
  }
}

void UIWaitIns::UITouchEventIns(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  Click();
  if (const auto* topic = dynamic_cast<engine::Node*>(sender))
    ShowInsContent(static_cast<unsigned char>(topic->getTag()));
}

void UIWaitIns::ShowInsContent(unsigned char shown) {
  page = shown;
  UIImageViewLoadTexture(panel, "WaitSetTeaching_PVP1Image", PageFrame(shown));
  char number[32];
  std::snprintf(number, sizeof number, "Page %d of %d", shown, kLastPage);
  UITextSetString(panel, "WaitSetTeaching_PageNumber", number);
  // Shown last, when picture and page number already belong to the new page.
  if (panel != nullptr) panel->setVisible(true);
}
