// Reads a host script: one command a line, '#' to the end of a line is a comment, words are
// separated by blanks and a text in double quotes is one word; `repeat COUNT` ... `end` plays the
// lines between COUNT times (blocks nest). The language is in docs/host.md.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "HostCommand.h"

class HostScript {
 public:
  /// How long a `wait scene`, `wait shown` or `wait hidden` waits at most unless it says.
  static constexpr float kDefaultWaitLimit = 30.0f;
  /// How long a swipe takes unless it says.
  static constexpr float kDefaultSwipeTime = 0.3f;
  /// The highest count of a `repeat` block, and the most commands a script may come to once its
  /// blocks are repeated out.
  static constexpr int kMostRepeats = 10000;
  static constexpr size_t kMostCommands = 1000000;

  /// Reads the script text whole, with its repeat blocks written out; false with `error` naming the
  /// line and the fault, and no commands, when a line does not read or a block is not closed.
  static bool Parse(const std::string& text, std::vector<HostCommand>* commands, std::string* error);
  /// Reads the script file; false when it cannot be read or does not parse.
  static bool Load(const std::string& path, std::vector<HostCommand>* commands, std::string* error);
};
