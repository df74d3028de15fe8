// Steps of the benchmarks that play their way to a screen as the host's script does: frames until a
// condition holds, whether a widget is shown, and a tap on a shown widget.
#pragma once

#include <functional>
#include <string>

#include "SceneQuery.h"
#include "engine/core/Director.h"
#include "engine/ui/Widget.h"

namespace bench {

/// Steps frames until `done` holds, at most `frames`; whether it held.
inline bool StepUntil(const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    engine::Director::getInstance()->mainLoopStep();
  }
  return done();
}

inline bool Shown(const std::string& screen, const std::string& name) {
  const engine::Node* node = SceneQuery::FindNode(screen, name);
  return node && node->isVisibleInTree();
}

/// Taps the widget when it is shown, then lets a second pass.
inline void TapIfShown(const std::string& screen, const std::string& name) {
  const engine::Widget* widget = SceneQuery::FindWidget(screen, name);
  if (!widget || !widget->isVisibleInTree() || !widget->isEnabled()) return;
  const engine::Vec2 point = SceneQuery::CentreOf(widget);
  engine::Director::getInstance()->getTouchDispatcher()->injectBegan(point);
  engine::Director::getInstance()->getTouchDispatcher()->injectEnded(point);
  StepUntil([] { return false; }, 60);
}

}  // namespace bench
