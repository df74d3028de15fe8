// Fixture of the screen suites: the shell fixture in a 640 x 1136 view whose design space matches
// it, a resource root of the test's own (the packaged resources for the message box), a lobby
// scene with its work root, and touches on widgets injected in view coordinates.
#pragma once

#include <string>

#include "Mgr/ShellFixture.h"
#include "engine/base/Ref.h"
#include "engine/core/GLView.h"
#include "support/TempDir.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

class UIScreenTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Serves resources from the packaged Resources/ folder instead of the scratch root.
  static void UsePackagedResources();
  /// Writes a resource under the scratch root.
  void WriteResource(const std::string& name, const std::string& contents) const { resources_.write(name, contents); }
  /// The lobby's work root, under which screens are added.
  static engine::Node* WorkRoot();

  /// The view point (pixels, origin top left) over the centre of the widget.
  static engine::Vec2 ViewPointOf(const engine::Widget* widget);
  /// A touch that begins and ends on the centre of the widget, delivered by the next frame.
  static void Tap(const engine::Widget* widget);
  /// The same at a design point.
  static void TapAt(const engine::Vec2& design);

 private:
  static void TapView(const engine::Vec2& view);

  TempDir resources_;
  std::string savedRoot_;
  engine::RefPtr<engine::GLView> savedView_;
};
