/*
 * Passes calls from the Java side to handlers registered by name. A call is only queued at first,
 * and its handler is looked up when the queue runs, so registering, replacing or removing one in
 * between still takes effect.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

NativeBridge* NativeBridge::getInstance() {
  static NativeBridge instance;
  return &instance;
}

void NativeBridge::registerNative(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void NativeBridge::unregisterNative(const std::string& name) { handlers_.erase(name); }

bool NativeBridge::hasNative(const std::string& name) const { return handlers_.count(name) > 0; }

void NativeBridge::callNative(const std::string& name, std::vector<JavaValue> args) {
  // The name and arguments are captured by value because the caller's own may be gone when this
  // runs.
  Director::getInstance()->getScheduler()->performInMainThread(
      [this, name, args = std::move(args)] { dispatch(name, args); });
}

void NativeBridge::dispatch(const std::string& name, const std::vector<JavaValue>& args) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) {
    DeviceLog::write(LogPriority::Warn, "NativeBridge", "no native handler for " + name + "; call dropped");
    return;
  }
  // A handler may unregister or replace itself.
  const Handler handler = it->second;
  handler(args);
}

}  // namespace engine
