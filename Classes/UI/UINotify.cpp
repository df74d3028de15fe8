/*
 * Runs the message box as a cycle driven by two flags, showing and closing. Work takes a notice,
 * fills the matching panel and plays "Open"; a button touch calls Done, which plays "Close"; the
 * timeline's last-frame callback then reaches OnAnimFinish, which calls Work again or hides the
 * box. Queued notices therefore follow one another without a further command, and showing stays
 * true from the first of them to the last.
 */
#include "UI/UINotify.h"

#include <sstream>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {
// Entry i is the panel of show type i + 1; InitUI and SetShowType both rely on this order.
constexpr const char* kPanelNames[] = {"Message_Y", "Message_YN", "Message_Score", "Message_4"};

/// Characters (UTF-8 code points) in the text.
size_t CharCount(const std::string& text) {
  size_t n = 0;
  // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter such as C3
  // A9 counts once.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

/// Breaks every line of the text at spaces so that no line holds more than `width` characters,
/// unless a single word is longer.
std::string WrapLines(const std::string& text, size_t width) {
  std::string out;
  std::istringstream paragraphs(text);
  std::string paragraph;
  bool firstParagraph = true;
  // Line breaks already in the text are kept, and an empty line stays empty. Within a line, a run
  // of spaces shrinks to one, because the words are read with >>.
  while (std::getline(paragraphs, paragraph)) {
    if (!firstParagraph) out += '\n';
    firstParagraph = false;
    std::istringstream words(paragraph);
    std::string word;
    size_t lineChars = 0;
    while (words >> word) {
      const size_t wordChars = CharCount(word);
      // The 1 is the joining space. At width 34, a line of 30 characters takes a word of 3 (34 in
      // all) but breaks before a word of 4 (35). An overlong word at the start of a line gets no
      // break before it.
      if (lineChars > 0 && lineChars + 1 + wordChars > width) {
        out += '\n';
        lineChars = 0;
      } else if (lineChars > 0) {
        out += ' ';
        ++lineChars;
      }
      out += word;
      lineChars += wordChars;
    }
  }
  return out;
}
}  // namespace

UINotify* UINotify::create() { return CreateScreen<UINotify>(); }

void UINotify::Install() {
  MySingleton<MyNoticeMgr>::GetInstance()->SetMessageBoxFactory([]() -> UIBase* { return UINotify::create(); });
}

bool UINotify::init() {
  if (!UIBase::init()) return false;
  // InitUI sets both members and returns early when either resource is missing, so a box that
  // passes this test has a timeline that Work and Done can play without a null check.
  if (messageRoot != nullptr && timeline) return true;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_CREATE_FAIL, "UINotify::init fail, no layout %s", kLayout);
  return false;
}

void UINotify::InitUI() {
  engine::Node* tree = engine::LayoutLoader::loadNode(kLayout);
  engine::Timeline* loaded = engine::LayoutLoader::loadTimeline(kLayout);
  if (tree == nullptr || loaded == nullptr) return;
  addChild(tree);
  timeline = static_cast<engine::Timeline*>(tree->runAction(loaded));
  timeline->setLastFrameCallback([this] { OnAnimFinish(); });
  timeline->pause();

  messageRoot = dynamic_cast<engine::Layout*>(getChildByName(engine::LayoutLoader::rootNameFor(kLayout)));
  titleText = UISeekText(messageRoot, "Message_Text1");
  bodyText = UISeekText(messageRoot, "Message_Text2");
  for (size_t i = 0; i < panels.size(); ++i) panels[i] = UISeekLayout(messageRoot, kPanelNames[i]);
  stopPanel = UISeekLayout(messageRoot, "Message_Stop");

  // The tag picks the callback: 0 the first, 1 the second. Names are looked up inside their own
  // panel, so the fourth can reuse those of the second, but with the tags swapped: there
  // "Message_YN_Y" runs the first callback.
  BindButton(panels[0], "Message_Y_Y", 0);
  BindButton(panels[1], "Message_YN_N", 0);
  BindButton(panels[1], "Message_YN_Y", 1);
  BindButton(panels[2], "Message_Score_Go", 0);
  BindButton(panels[2], "Message_Score_Close", 1);
  BindButton(panels[3], "Message_YN_Y", 0);
  BindButton(panels[3], "Message_YN_N", 1);

  if (stopPanel != nullptr) stopPanel->setVisible(true);
  setVisible(false);
}

void UINotify::BindButton(engine::Node* panel, const std::string& name, int tag) {
  engine::Button* button = UISeekButton(panel, name);
  if (button == nullptr) return;
  button->setTag(tag);
  button->setTouchCallback([this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });
}

bool UINotify::RunUI(UIRunType command, void*, void*) {
  if (command != UIRun_Show) return RefuseCommand(command);
  // While a box is up the command has nothing to do, because OnAnimFinish fetches the next notice
  // itself.
  if (!showing) Work();
  return true;
}

void UINotify::SetShowType(NotifyShowType type) {
  if (type < 1 || type > static_cast<NotifyShowType>(panels.size())) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "UINotify::SetShowType unhandle %d", type);
    return;
  }
  for (size_t i = 0; i < panels.size(); ++i)
    if (panels[i] != nullptr) panels[i]->setVisible(static_cast<NotifyShowType>(i + 1) == type);
}

void UINotify::SetShowMessage(const std::string& title, const std::string& text) {
  if (titleText != nullptr) titleText->setString(title);
  if (bodyText != nullptr) bodyText->setString(WrapLines(text, kBodyLineChars));
}

void UINotify::SetLink(const NoticeData& notice) { link = notice; }

bool UINotify::Work() {
  NoticeData notice;
  // An empty queue changes nothing here; the caller decides whether the box must be hidden.
  if (!MySingleton<MyNoticeMgr>::GetInstance()->GetNextNotice(notice)) return false;
  SetShowType(notice.showType);
  SetShowMessage(notice.title, notice.text);
  SetLink(notice);
  showing = true;
  setVisible(true);
  timeline->play("Open", false);
  return true;
}

void UINotify::Done() {
  // Set before the animation starts, so that further touches are ignored and the next last frame
  // is taken as the end of "Close".
  closing = true;
  timeline->play("Close", false);
}

void UINotify::OnAnimFinish() {
  // The same callback also fires at the end of "Open", where closing is still false and nothing
  // must happen.
  if (!closing) return;
  closing = false;
  if (Work()) return;
  showing = false;
  // Drops the callbacks, and with them whatever they captured, once no notice is left.
  link = NoticeData();
  setVisible(false);
}

void UINotify::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || closing) return;
  // Closing starts before the callback runs. A notice the callback pushes then finds the box still
  // showing and waits for the end of "Close" instead of replacing the current one.
  Done();
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  if (tag != 0 && tag != 1) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "UINotify::UITouchEvent unhandle %d", tag);
    return;
  }
  // The callback may push notices, or take the box out of the scene: it runs on copies, with the
  // box kept alive until it returns.
  const NoticeData::Callback callback = tag == 0 ? link.firstCallback : link.secondCallback;
  if (!callback || !link.IsLive()) return;
  void* user = link.userData;
  const engine::RefPtr<UINotify> keep(this);
  callback(user);
}
