#include "engine/base/Log.h"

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
    if (echo()) std::fprintf(stderr, "%c/%s: %s%s", letterFor(priority), tag.c_str(), text.c_str(), end);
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

}  // namespace engine
