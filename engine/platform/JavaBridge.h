// Calls into the app's Java side: the static methods the game reaches by class, name and signature.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JavaValue.h"

namespace engine {

/// One call the game made, found or not.
struct JavaCall {
  std::string className;
  std::string method;
  std::string signature;
  std::vector<JavaValue> args;
  bool found = false;
  bool operator==(const JavaCall&) const = default;
};

/// Headless stand-in for the phone's Java bridge: a registry of static methods, each present with a
/// scripted result or handler, or missing. Every call is recorded in order. Signatures use the JNI
/// form with the kinds of `JavaValue` only: "Z", "I", "Ljava/lang/String;" and, as a result, "V"
/// (for instance "(Ljava/lang/String;I)Z"). Main thread only.
class JavaBridge {
 public:
  using Handler = std::function<JavaValue(const std::vector<JavaValue>& args)>;

  static JavaBridge* getInstance();

  /// Makes the method present, answering every call with `result` (std::monostate for "V").
  /// Returns false, and leaves the registry as it was, when the signature uses another kind or the
  /// result's kind does not fit it.
  bool setMethod(const std::string& className, const std::string& method, const std::string& signature,
                 JavaValue result = {});
  /// Makes the method present, answering through `handler`; false for a signature it cannot hold.
  bool setMethodHandler(const std::string& className, const std::string& method, const std::string& signature,
                        Handler handler);
  void removeMethod(const std::string& className, const std::string& method, const std::string& signature);
  bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) const;

  /// Calls a static method and records the call. Returns its result, or nullopt when the method is
  /// missing, so the caller can report it. A present method called with arguments that do not fit
  /// its signature, or whose handler answers with the wrong kind, is also nullopt and logged as an
  /// error, since on the phone that call would be undefined. A null text fits a String parameter
  /// or result.
  std::optional<JavaValue> callStatic(const std::string& className, const std::string& method,
                                      const std::string& signature, std::vector<JavaValue> args = {});

  const std::vector<JavaCall>& getCalls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  /// Forgets every method and every recorded call.
  void reset();

 private:
  struct Key {
    std::string className, method, signature;
    auto operator<=>(const Key&) const = default;
  };
  struct Method {
    Handler handler;
    std::vector<size_t> params;  // JavaValue alternative index of each parameter
    size_t result;
  };

  std::map<Key, Method> methods_;
  std::vector<JavaCall> calls_;
};

}  // namespace engine
