/*
 * Prints a line when a scene enters and when a screen becomes visible. Scene lines come from an
 * event listener that stays registered for the object's lifetime, while screens are found by
 * polling: Poll compares the visible screens with those it kept from its last call.
 */
#include "HostTrace.h"

#include <algorithm>
#include <cstdio>

#include "Base/CoreConstants.h"
#include "Mgr/SceneChangeData.h"
#include "SceneQuery.h"
#include "UI/UIBase.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace {
/// After every game listener.
constexpr int kTracePriority = 1000;
}  // namespace

HostTrace::HostTrace() {
  listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kEventSceneChange, kTracePriority, [](engine::EventCustom* event) {
        const auto* data = static_cast<const SceneChangeData*>(event->getUserData());
        if (data->phase != 1) return;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        std::printf("scene %s\n", scene && !scene->getName().empty() ? scene->getName().c_str() : "none");
        std::fflush(stdout);
      });
}

HostTrace::~HostTrace() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener); }

void HostTrace::Poll() {
  std::vector<engine::WeakRef<UIBase>> now;
  for (UIBase* screen : SceneQuery::Screens()) {
    if (!screen->isVisibleInTree()) continue;
    now.emplace_back(screen);
    const bool wasShown =
        std::any_of(shown.begin(), shown.end(), [screen](const engine::WeakRef<UIBase>& seen) { return seen.get() == screen; });
    if (wasShown) continue;
    std::printf("screen %s %d\n", SceneQuery::ScreenName(screen).c_str(), screen->GetUIIndex());
    std::fflush(stdout);
  }
  // The whole list is replaced, so a screen that was hidden during one poll is dropped from it and
  // is printed again when it returns.
  shown = std::move(now);
}
