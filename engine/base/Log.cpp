#include "engine/base/Log.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
DeviceLog::Capture& capture() {
  static DeviceLog::Capture c;
  return c;
}
bool& echo() {
  static bool e = true;
  return e;
}
/// The log file of setFile, the terminal that standard error was before it, and the least priority
/// echoed there. Both stay open to the process's end (every entry is flushed), so a report from a
/// late destructor still reaches them.
struct LogFile {
  std::FILE* file = nullptr;
  std::FILE* terminal = nullptr;
  LogPriority echoFloor = LogPriority::Verbose;
};
LogFile& logFile() {
  static LogFile f;
  return f;
}
char letterFor(LogPriority p) {
  switch (p) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
  }
  return '?';
}
}  // namespace

void DeviceLog::write(LogPriority priority, const std::string& tag, const std::string& text) {
  Capture hook;
  {
    std::lock_guard<std::mutex> lock(logMutex());
    // Texts that carry their own line feed (the game's reports do) get no second one.
    const char* end = !text.empty() && text.back() == '\n' ? "" : "\n";
    LogFile& sink = logFile();
    if (echo() && priority >= sink.echoFloor)
      std::fprintf(sink.terminal ? sink.terminal : stderr, "%c/%s: %s%s", letterFor(priority), tag.c_str(),
                   text.c_str(), end);
    if (sink.file) {
      std::fprintf(sink.file, "%c/%s: %s%s", letterFor(priority), tag.c_str(), text.c_str(), end);
      // A run that ends abruptly keeps every entry up to its last.
      std::fflush(sink.file);
    }
    hook = capture();
  }
  if (hook) hook(priority, tag, text);
}

void DeviceLog::setCapture(Capture c) {
  std::lock_guard<std::mutex> lock(logMutex());
  capture() = std::move(c);
}

void DeviceLog::setEcho(bool e) {
  std::lock_guard<std::mutex> lock(logMutex());
  echo() = e;
}

bool DeviceLog::setFile(const std::string& path, LogPriority echoFloor) {
  std::lock_guard<std::mutex> lock(logMutex());
  LogFile& sink = logFile();
  if (sink.file) return false;
  std::FILE* opened = std::fopen(path.c_str(), "w");
  if (!opened) return false;
  const int terminal = dup(STDERR_FILENO);
  std::FILE* echoTo = terminal < 0 ? nullptr : fdopen(terminal, "w");
  if (!echoTo) {
    if (terminal >= 0) close(terminal);
    std::fclose(opened);
    return false;
  }
  setvbuf(echoTo, nullptr, _IOLBF, 0);
  std::fflush(stderr);
  dup2(fileno(opened), STDERR_FILENO);
  sink.file = opened;
  sink.terminal = echoTo;
  sink.echoFloor = echoFloor;
  return true;
}

std::FILE* DeviceLog::terminal() {
  std::lock_guard<std::mutex> lock(logMutex());
  return logFile().terminal ? logFile().terminal : stderr;
}

}  // namespace engine
