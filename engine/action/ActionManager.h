// Holds every running action with its target node and steps them once a frame.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Node;

/// Owned by the director; it registers its per-frame update with the scheduler at the engine
/// priority (before the game's updates) when the first action is added, and again after a reset.
/// An action steps only while its target is running and not paused as a scheduler target; hidden
/// nodes step as usual. Actions added while a frame's actions are being stepped first step in the
/// next frame. Removal during a step is safe: the entry is dropped after the walk, and the removed
/// action is stopped at once so it touches its node no more. The manager holds a reference to each
/// action, not to the target: a node's destructor removes its actions.
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  /// Starts `action` on `target` and returns what runs: the action itself, or a clone of it when
  /// it is running already (on this or another node). Null arguments do nothing and give null.
  Action* addAction(Action* action, Node* target);
  /// Stops the target's running action that is `action` or was cloned from it by addAction.
  void removeAction(Action* action, Node* target);
  /// Stops the target's first running action with the tag.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;

  /// One frame: steps every live action whose target runs and is not paused.
  void update(float dt);
  /// Stops and forgets every action (used when the director is reset).
  void clear();

 private:
  struct Entry {
    Node* target;
    RefPtr<Action> action;
    const Action* origin;
    bool removed = false;
  };

  void ensureScheduled();
  void removeAt(size_t index);
  void purge();

  std::vector<Entry> entries_;
  std::unordered_map<const Node*, size_t> liveCount_;
  bool updating_ = false;
};

}  // namespace engine
