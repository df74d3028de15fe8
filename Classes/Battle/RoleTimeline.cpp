/*
 * Maps a unit's action numbers to named animations and reports the end of those played once. Load
 * comes first and stores the finish callback; Play then looks up the action and hands its
 * animation to Loop or Once.
 */
#include "Battle/RoleTimeline.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Battle/ReusableNode.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

bool RoleTimeline::Load(engine::Node* owner, const std::string& path, std::function<void()> finish) {
  finishCallback = std::move(finish);
  engine::Node* layout = engine::LayoutLoader::loadNode(path);
  engine::Timeline* loaded = layout ? engine::LayoutLoader::loadTimeline(path) : nullptr;
  // The callback is already stored at this point, so even after a failed load Once can still
  // finish.
  if (!layout || !loaded) return false;
  owner->addChild(layout);
  layout->runAction(loaded);
  timeline = loaded;
  return true;
}

void RoleTimeline::Loop(const char* name) {
  playing = name;
  if (engine::Timeline* line = timeline.get()) {
    line->play(name, true);
    // A callback left from an earlier Once would otherwise fire at the end of the loop.
    line->clearLastFrameCallback();
  }
}

void RoleTimeline::Once(const char* name) {
  playing = name;
  engine::Timeline* line = timeline.get();
  if (line && line->play(name, false)) {
    line->setLastFrameCallback(finishCallback);
    return;
  }
  // This runs before Once returns, so the owner must have recorded its current action before
  // asking for the animation.
  if (finishCallback) finishCallback();
}

void RoleTimeline::Pause() {
  if (engine::Timeline* line = timeline.get()) line->pause();
}

void RoleTimeline::Play(int32_t action, std::span<const RoleAction> actions, const char* owner) {
  for (const RoleAction& entry : actions) {
    if (entry.action != action) continue;
    entry.loop ? Loop(entry.name) : Once(entry.name);
    return;
  }
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "%s::PlayAction unsupport %d", owner,
                                            static_cast<int>(action));
}

void RoleTimeline::FinishDying(ReusableNode* unit) {
  Pause();
  if (unit->IsUsing()) unit->SetUse(nullptr);
}

void RoleTimeline::UnexpectedFinish(int32_t action, const char* owner) {
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "%s::FinishActionCallback unsupport %d", owner,
                                            static_cast<int>(action));
}
