// The host's trace on standard output: a line "scene NAME" for every scene that enters and a line
// "screen NAME INDEX" whenever a screen comes into view.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/EventDispatcher.h"

class UIBase;

class HostTrace {
 public:
  /// Starts listening for scene entries.
  HostTrace();
  ~HostTrace();
  HostTrace(const HostTrace&) = delete;
  HostTrace& operator=(const HostTrace&) = delete;

  /// After a frame: prints the screens that are visible now and were not after the last frame.
  void Poll();

 private:
  engine::ListenerId listener;
  std::vector<engine::WeakRef<UIBase>> shown;
};
