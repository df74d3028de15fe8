// A callback that a Facebook flow calls back once, and only while the screen that asked for it is
// still there.
#pragma once

#include <functional>
#include <utility>

#include "engine/base/Ref.h"

template <class... Args>
class FBPendingCallback {
 public:
  using Function = std::function<void(Args...)>;

  /// Arms the callback for `owner` (null: no screen to outlive). An empty function arms a flow
  /// whose answer nobody hears. `waiting` is the UI index of the screen that waits for the answer
  /// (-1: none), told when the flow ends without one.
  void Set(Function function, engine::Ref* owner, int waiting = -1) {
    callback = std::move(function);
    screen = owner;
    owned = owner != nullptr;
    armed = true;
    waitingUI = waiting;
  }
  bool IsArmed() const { return armed; }
  void Clear() {
    callback = nullptr;
    screen = {};
    armed = false;
    waitingUI = -1;
  }
  /// Disarms it without calling it; returns the UI index of the screen still waiting for it, or -1
  /// (none was given, it was not armed, or its screen has gone).
  int Abandon() {
    const int waiting = armed && !(owned && !screen) ? waitingUI : -1;
    Clear();
    return waiting;
  }
  /// Disarms it and calls it when it was armed, set and its screen is still there; returns whether
  /// it was armed.
  bool Fire(Args... args) {
    if (!armed) return false;
    Function function = std::move(callback);
    const bool screenGone = owned && !screen;
    Clear();
    if (function && !screenGone) function(args...);
    return true;
  }

 private:
  Function callback;
  engine::WeakRef<engine::Ref> screen;
  bool owned = false;
  bool armed = false;
  int waitingUI = -1;
};
