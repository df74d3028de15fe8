// The one message box of the game (UI index 24): shows the notices of MyNoticeMgr one at a time in
// one of four panels, with a title, a text and up to two buttons whose callbacks the notice
// carries. It opens and closes with the animations "Open" and "Close" of its layout; when it has
// closed it takes the next queued notice by itself. MyNoticeMgr builds it lazily in every scene
// once Install() has run.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "Mgr/NoticeData.h"
#include "UI/UIBase.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Layout;
class Text;
class Timeline;
}  // namespace engine

class UINotify : public UIBase {
 public:
  static constexpr const char* kLayout = "UI/Message.csb";
  static constexpr unsigned short kClickSound = 12;
  /// The body text is broken at spaces into lines of at most this many characters.
  static constexpr size_t kBodyLineChars = 34;

  static UINotify* create();
  /// Makes MyNoticeMgr build this message box whenever a scene first needs one.
  static void Install();

  /// Fails (the box is not built) when its layout or timeline cannot be loaded.
  bool init() override;
  /// Loads the layout and its timeline, binds the buttons of the four panels and hides the box.
  void InitUI() override;
  /// Command 0 shows the next queued notice unless one is showing, and is true either way; any other
  /// command is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;

  /// Shows the panel of the type (1 to 4) and hides the other three; another value is warning 101
  /// and leaves the panels as they were.
  void SetShowType(NotifyShowType type);
  /// The title as it stands; the text broken into lines of at most kBodyLineChars characters.
  void SetShowMessage(const std::string& title, const std::string& text);
  /// Keeps the notice's two callbacks, its user pointer and the handle of the screen that owns them.
  void SetLink(const NoticeData& notice);
  /// Takes the next live notice from the queue and opens the box with it; false when none waits.
  bool Work();
  /// Starts closing: the "Close" animation plays.
  void Done();
  /// The timeline's last-frame callback: the end of "Close" opens the next notice, or hides the box.
  void OnAnimFinish();
  /// The handler of every button: on a touch that ends on it, unless closing, starts closing, plays
  /// the click and runs the callback of the button's tag (0 first, 1 second) with the user pointer,
  /// when it is set and the screen that owns it has not gone.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

  bool IsShowing() const { return showing; }
  bool IsClosing() const { return closing; }
  engine::Timeline* GetTimeline() const { return timeline.get(); }

 private:
  friend class UIBase;
  UINotify() = default;

  void BindButton(engine::Node* panel, const std::string& name, int tag);

  bool showing = false;
  bool closing = false;
  engine::Layout* messageRoot = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* bodyText = nullptr;
  /// "Message_Y", "Message_YN", "Message_Score", "Message_4": the panels of show types 1 to 4.
  std::array<engine::Layout*, 4> panels{};
  engine::Layout* stopPanel = nullptr;
  engine::RefPtr<engine::Timeline> timeline;
  NoticeData link;
};
