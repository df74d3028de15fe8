// Steps of the benchmarks that play their way to a screen as the host's script does: frames until a
// condition holds, whether a widget is shown, a tap on a shown widget, and a new player's way into
// the lobby.
#pragma once

#include <functional>
#include <string>

#include "SceneQuery.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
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

/// Plays a new player's way from the title screen into the lobby; whether the lobby came.
inline bool ReachNewPlayerLobby() {
  if (!StepUntil([] { return Shown("UIHome", "HomePage_Button2") && !Shown("UIHome", "HomePage_Loading"); }, 3600))
    return false;
  TapIfShown("UIHome", "HomePage_CheckBox");
  TapIfShown("UIHome", "HomePage_Button2");
  TapIfShown("UIHome", "Message_YN_Y");
  StepUntil(
      [] {
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getName() == "WaitScene";
      },
      600);
  for (int i = 0; i < 2; ++i) TapIfShown("UINotify", "Message_Y_Y");
  TapIfShown("UIWaitAd", "WaitSetAD_Close");
  TapIfShown("UIWait", "Wait_FirstIns");
  return StepUntil([] { return Shown("UIWait", "Demon_01"); }, 600);
}

}  // namespace bench
