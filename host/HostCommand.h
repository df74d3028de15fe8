// One command of a host script (docs/host.md).
#pragma once

#include <string>

#include "engine/base/Types.h"

struct HostCommand {
  enum class Kind { Wait, WaitScene, WaitShown, WaitHidden, Tap, TapIfShown, Touch, Swipe, Check, Snapshot, Facebook, Ad,
                    Grant, Battle, Background, Foreground };

  Kind kind = Kind::Wait;
  /// The script line, for reports.
  int line = 0;
  /// Seconds: of a wait, the longest a condition is waited for, or a swipe's duration.
  float seconds = 0.0f;
  /// A scene name, or a screen's class name (or UI index), or the Facebook request answered
  /// ("login", "graph", "invite").
  std::string target;
  /// A widget name, or a snapshot's file, or the outcome of an answer ("ok", "fail", "cancel",
  /// "complete").
  std::string name;
  /// The text a check expects; a sign-in's user id; a Graph reply.
  std::string text;
  /// A sign-in's Facebook name.
  std::string extra;
  /// The item id and the count a grant adds to the bag; a battle's stage id in `item`.
  int item = 0;
  int count = 0;
  /// Seconds a swipe's touch is held at its first point before it moves.
  float hold = 0.0f;
  /// Design points of a touch or swipe.
  engine::Vec2 from;
  engine::Vec2 to;
};
