// The device log: stands in for the phone's system log (priority, tag, text).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

class DeviceLog {
 public:
  using Capture = std::function<void(LogPriority, const std::string& tag, const std::string& text)>;

  /// Writes one entry to standard error (unless silenced) and to the capture hook, if any.
  static void write(LogPriority priority, const std::string& tag, const std::string& text);
  /// Tests install a hook to see every entry; an empty function removes it.
  static void setCapture(Capture capture);
  /// Stops echoing to standard error (the capture still sees everything).
  static void setEcho(bool echo);
  /// From now on every entry goes to the file at `path`, and so does whatever else the process
  /// writes to standard error (a library's own messages); the terminal that standard error was
  /// then shows only the entries of `echoFloor` and above. False, with nothing changed, when the
  /// file cannot be opened. For a process's whole life: the file stays open to its end.
  static bool setFile(const std::string& path, LogPriority echoFloor);
  /// Where a program's own messages to the person running it go: the terminal that setFile kept, or
  /// standard error.
  static std::FILE* terminal();
};

}  // namespace engine
