// What the host finds in the running scene for its script: screens by name, widgets in them, and
// the view point of a point of the game's 640 x 1136 design space.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

class UIBase;

class SceneQuery {
 public:
  /// The class name of a screen ("UIHome").
  static std::string ScreenName(const UIBase* screen);
  /// Every screen in the running scene, in tree order.
  static std::vector<UIBase*> Screens();
  /// The node named `name` in that screen (a widget, or a plain node such as a role's root), one that
  /// is shown before one that is not; null when either is missing.
  static engine::Node* FindNode(const std::string& screen, const std::string& name);
  /// As FindNode, when the node is a widget.
  static engine::Widget* FindWidget(const std::string& screen, const std::string& name);
  /// The first widget of that name that is shown and enabled, in any screen of that name; else as
  /// FindWidget.
  static engine::Widget* FindTappable(const std::string& screen, const std::string& name);
  /// The text a widget shows: a text's or text field's string, a button's title; "" otherwise.
  static std::string TextOf(const engine::Widget* widget);
  /// The view point (pixels, y down) at which a touch lands on the world point.
  static engine::Vec2 WorldToView(const engine::Vec2& world);
  /// The view point of a point of the game's design space (the work root's space); the world point
  /// itself when the scene has no work root.
  static engine::Vec2 DesignToView(const engine::Vec2& design);
  /// The view point at the centre of a widget.
  static engine::Vec2 CentreOf(const engine::Widget* widget);

 private:
  /// The first node named `name` in the screens of that name, depth first, for which `preferred`
  /// holds; else the first of that name at all; null when there is none.
  static engine::Node* FindFirst(const std::string& screen, const std::string& name,
                                 const std::function<bool(const engine::Node*)>& preferred);
};
