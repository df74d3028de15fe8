// The host's picture on request: the `--snapshot FILE` option at the end of a run, and the script
// command `snapshot FILE` at the moment the script reaches it (docs/host.md).
#pragma once

#include <string>

class HostSnapshot {
 public:
  /// Writes a PNG of what the view shows now to `file` (a relative path is taken from the working
  /// directory). Returns false after an error entry on the device log (tag "Renderer") when the
  /// name is empty or the file cannot be written; nothing else of the run changes either way.
  static bool Take(const std::string& file);
};
