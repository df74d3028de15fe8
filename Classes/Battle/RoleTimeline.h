// The role of a battle unit: its layout document loaded as a child, whose timeline plays the
// unit's named animations. An animation played once calls the owner's finish callback on its last
// frame; a unit whose layout is missing finishes such an animation at once, so it still leaves
// the field after dying.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/base/Ref.h"

class ReusableNode;

namespace engine {
class Node;
class Timeline;
}  // namespace engine

/// One action of a unit kind: the action's number, its animation and whether that loops.
struct RoleAction {
  int32_t action;
  const char* name;
  bool loop;
};

class RoleTimeline {
 public:
  /// Loads `path` under `owner` and runs its timeline; false (nothing loaded) when it is missing.
  bool Load(engine::Node* owner, const std::string& path, std::function<void()> finish);
  /// Plays the named animation looping, with no last-frame callback.
  void Loop(const char* name);
  /// Plays the named animation once, with the finish callback on its last frame.
  void Once(const char* name);
  /// Plays the action as the kind's table says; when the table lacks it, nothing but warning 101
  /// "<owner>::PlayAction unsupport <action>".
  void Play(int32_t action, std::span<const RoleAction> actions, const char* owner);
  void Pause();
  /// The end of the dying animation: the role paused and the unit back in its pool.
  void FinishDying(ReusableNode* unit);
  /// Warning 101 "<owner>::FinishActionCallback unsupport <action>": an animation ended that the
  /// kind plays only looping, or not at all.
  static void UnexpectedFinish(int32_t action, const char* owner);
  /// The animation last asked for.
  const std::string& GetPlaying() const { return playing; }
  engine::Timeline* GetTimeline() const { return timeline.get(); }

 private:
  engine::WeakRef<engine::Timeline> timeline;
  std::function<void()> finishCallback;
  std::string playing;
};
