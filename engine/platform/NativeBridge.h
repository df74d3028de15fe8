// The native entry points that the app's Java side calls into the game.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/JavaValue.h"

namespace engine {

/// Entry points by name ("JniItf.onVideoAdCompleted", "GooglePlayIABPlugin.nativeOnPurchased").
/// The Java side may call from any thread; every call is handed to the main-thread queue, so the
/// game's handlers always run on the main thread, at the end of the next frame.
class NativeBridge {
 public:
  using Handler = std::function<void(const std::vector<JavaValue>& args)>;

  static NativeBridge* getInstance();

  /// Registers the handler of an entry point, replacing any earlier one. Main thread.
  void registerNative(const std::string& name, Handler handler);
  void unregisterNative(const std::string& name);
  bool hasNative(const std::string& name) const;

  /// What the Java side (or a test standing in for it) does to call native code; callable from any
  /// thread. The handler registered when the queued call runs gets the arguments; a call with no
  /// handler then is dropped with a warning in the engine log.
  void callNative(const std::string& name, std::vector<JavaValue> args = {});

  /// Forgets every handler. Calls already queued meet no handler.
  void reset() { handlers_.clear(); }

 private:
  void dispatch(const std::string& name, const std::vector<JavaValue>& args);

  std::map<std::string, Handler> handlers_;
};

}  // namespace engine
