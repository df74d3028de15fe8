/*
 * Gives UI tests a view of fixed size, a resource folder of their own and a running scene, and
 * turns taps into touch events. SetUp saves the view and resource root it replaces, and TearDown
 * puts them back.
 */
#include "UI/UIScreenFixture.h"

#include "Mgr/MyScreenMgr.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 1136.0f;

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
// Design points count y from the bottom, touches from the top: (320, 80) becomes (320, 1056).
engine::Vec2 ToView(const engine::Vec2& design) { return {design.x, kDesignHeight - design.y}; }
}  // namespace

void UIScreenTest::SetUp() {
  engine::Director* director = engine::Director::getInstance();
  savedView_ = director->getOpenGLView();
  engine::GLView* view = engine::GLView::create("test", engine::Size(kDesignWidth, kDesignHeight));
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ShowAll);
  director->setOpenGLView(view);
  ShellTest::SetUp();
  savedRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
  engine::FileUtils::getInstance()->setResourceRoot(resources_.path());
  // The scene comes last, once the view and resource root it may use are in place.
  EnterScene<Scene_Wait>();
}

void UIScreenTest::TearDown() {
  engine::FileUtils::getInstance()->setResourceRoot(savedRoot_);
  ShellTest::TearDown();
  engine::Director::getInstance()->setOpenGLView(savedView_.get());
}

void UIScreenTest::UsePackagedResources() {
  // Holds until TearDown restores the saved root.
  engine::FileUtils::getInstance()->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources");
}

engine::Node* UIScreenTest::WorkRoot() { return MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot(); }

engine::Vec2 UIScreenTest::ViewPointOf(const engine::Widget* widget) {
  const engine::Size& size = widget->getContentSize();
  return ToView(widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

void UIScreenTest::Tap(const engine::Widget* widget) { TapView(ViewPointOf(widget)); }

void UIScreenTest::TapAt(const engine::Vec2& design) { TapView(ToView(design)); }

void UIScreenTest::TapView(const engine::Vec2& view) {
  // Both events arrive at one point within the same frame; the step afterwards lets the screen
  // react.
  touches()->injectBegan(view);
  touches()->injectEnded(view);
  step();
}
