// Reads a host script: one command a line, '#' to the end of a line is a comment, words are
// separated by blanks and a text in double quotes is one word. The language is in docs/host.md.
#pragma once

#include <string>
#include <vector>

#include "HostCommand.h"

class HostScript {
 public:
  /// How long a `wait scene`, `wait shown` or `wait hidden` waits at most unless it says.
  static constexpr float kDefaultWaitLimit = 30.0f;
  /// How long a swipe takes unless it says.
  static constexpr float kDefaultSwipeTime = 0.3f;

  /// Reads the script text whole; false with `error` naming the line and the fault, and no
  /// commands, when a line does not read.
  static bool Parse(const std::string& text, std::vector<HostCommand>* commands, std::string* error);
  /// Reads the script file; false when it cannot be read or does not parse.
  static bool Load(const std::string& path, std::vector<HostCommand>* commands, std::string* error);
};
