#include "SceneQuery.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

#include "Mgr/MyScreenMgr.h"
#include "UI/UIBase.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {
void Walk(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
  if (node == nullptr) return;
  visit(node);
  for (engine::Node* child : node->getChildren()) Walk(child, visit);
}
}  // namespace

std::string SceneQuery::ScreenName(const UIBase* screen) {
  const char* mangled = typeid(*screen).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

std::vector<UIBase*> SceneQuery::Screens() {
  std::vector<UIBase*> screens;
  Walk(engine::Director::getInstance()->getRunningScene(), [&screens](engine::Node* node) {
    if (auto* screen = dynamic_cast<UIBase*>(node)) screens.push_back(screen);
  });
  return screens;
}

UIBase* SceneQuery::FindScreen(const std::string& screen) {
  for (UIBase* candidate : Screens())
    if (ScreenName(candidate) == screen || std::to_string(candidate->GetUIIndex()) == screen) return candidate;
  return nullptr;
}

engine::Node* SceneQuery::FindNode(const std::string& screen, const std::string& name) {
  UIBase* found = FindScreen(screen);
  return found ? engine::Widget::seekByName(found, name) : nullptr;
}

engine::Widget* SceneQuery::FindWidget(const std::string& screen, const std::string& name) {
  return dynamic_cast<engine::Widget*>(FindNode(screen, name));
}

std::string SceneQuery::TextOf(const engine::Widget* widget) {
  if (const auto* text = dynamic_cast<const engine::Text*>(widget)) return text->getString();
  if (const auto* field = dynamic_cast<const engine::TextField*>(widget)) return field->getString();
  if (const auto* button = dynamic_cast<const engine::Button*>(widget)) return button->getTitleText();
  return "";
}

engine::Vec2 SceneQuery::WorldToView(const engine::Vec2& world) {
  const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  if (view == nullptr) return world;
  const engine::Rect& port = view->getViewPortRect();
  return engine::Vec2(world.x * view->getScaleX() + port.origin.x,
                      view->getFrameSize().height - (world.y * view->getScaleY() + port.origin.y));
}

engine::Vec2 SceneQuery::DesignToView(const engine::Vec2& design) {
  engine::Node* workRoot = nullptr;
  Walk(engine::Director::getInstance()->getRunningScene(), [&workRoot](engine::Node* node) {
    if (workRoot == nullptr && node->getTag() == MyScreenMgr::kWorkRootTag) workRoot = node;
  });
  return WorldToView(workRoot ? workRoot->convertToWorldSpace(design) : design);
}

engine::Vec2 SceneQuery::CentreOf(const engine::Widget* widget) {
  const engine::Size& size = widget->getContentSize();
  return WorldToView(widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}
