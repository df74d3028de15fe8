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

engine::Node* SceneQuery::FindNode(const std::string& screen, const std::string& name) {
  // The first node of that name in a screen of that name, one that is shown before one that is not:
  // panels of one screen can hold buttons of the same name, and only the panel in view is meant.
  return FindFirst(screen, name, [](const engine::Node* node) { return node->isVisibleInTree(); });
}

engine::Widget* SceneQuery::FindWidget(const std::string& screen, const std::string& name) {
  return dynamic_cast<engine::Widget*>(FindNode(screen, name));
}

engine::Widget* SceneQuery::FindTappable(const std::string& screen, const std::string& name) {
  // List rows are clones that share their widgets' names: a tap means the first row that takes one.
  return dynamic_cast<engine::Widget*>(FindFirst(screen, name, [](const engine::Node* node) {
    const auto* widget = dynamic_cast<const engine::Widget*>(node);
    return widget != nullptr && widget->isVisibleInTree() && widget->isEnabled();
  }));
}

engine::Node* SceneQuery::FindFirst(const std::string& screen, const std::string& name,
                                    const std::function<bool(const engine::Node*)>& preferred) {
  engine::Node* first = nullptr;
  engine::Node* best = nullptr;
  for (UIBase* candidate : Screens()) {
    // A screen is named by its class or its UI index; a scene can hold two of one name (the scene's
    // notice box and one of its screens').
    if (ScreenName(candidate) != screen && std::to_string(candidate->GetUIIndex()) != screen) continue;
    Walk(candidate, [&](engine::Node* node) {
      if (best != nullptr || node->getName() != name) return;
      if (first == nullptr) first = node;
      if (preferred(node)) best = node;
    });
    if (best != nullptr) break;
  }
  return best != nullptr ? best : first;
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
