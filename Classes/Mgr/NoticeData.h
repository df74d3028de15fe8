// One on-screen notice: the message box panel, its texts, and what its two buttons do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

/// The kind of a notice: the key of its "Data/Notify.json" row; 0 marks an empty record.
using NotifyType = int32_t;
/// The message box panel: 1 one button, 2 two buttons, 3 score panel, 4 two buttons in the other
/// order; 0 marks an empty record.
using NotifyShowType = int32_t;

struct NoticeData {
  using Callback = std::function<void(void*)>;

  NotifyType type = 0;
  NotifyShowType showType = 0;
  std::string title;
  std::string text;
  /// Run by the first, respectively second, button with `userData`; an empty one does nothing.
  Callback firstCallback;
  Callback secondCallback;
  void* userData = nullptr;

  /// Names the screen the callbacks call into. Such a notice is dropped when its scene is left, and
  /// never shown once the screen has gone. Notices without an owner outlive scene changes.
  void SetOwner(engine::Node* screen) {
    owner = screen;
    hasOwner = screen != nullptr;
  }
  bool HasOwner() const { return hasOwner; }
  /// The callbacks may run: the notice has no owner, or its owner is still alive.
  bool IsLive() const { return !hasOwner || owner.get() != nullptr; }

 private:
  engine::WeakRef<engine::Node> owner;
  bool hasOwner = false;
};
