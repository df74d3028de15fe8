/*
 * Each wrapper pairs a static Java method's name with its JNI signature, and call passes both with
 * the arguments through the bridge to the class at GetClassPath. Only the presence of a bridge
 * result is looked at, not its content.
 */
#include "Mgr/PaymentInterface.h"

#include "BuildSettings.h"
#include "engine/platform/JavaBridge.h"

namespace PaymentInterface {
namespace {
const char* const kTextArg = "(Ljava/lang/String;)V";
const char* const kTwoTextArgs = "(Ljava/lang/String;Ljava/lang/String;)V";

bool call(const char* method, const char* signature, std::vector<engine::JavaValue> args) {
  return engine::JavaBridge::getInstance()->callStatic(GetClassPath(), method, signature, std::move(args)).has_value();
}
}  // namespace

const std::string& GetClassPath() {
  static const std::string path = std::string(BuildSettings::kJavaPackage) + "/" + kClassName;
  return path;
}

bool InitIab(const char* config) { return call("InitIab", kTextArg, {std::string(config)}); }

bool ReqItemInfo(const std::vector<std::string>& keys) {
  std::string joined;
  // The keys a and b become "a b ", so a key that itself held a blank would look like two.
  for (const std::string& key : keys) joined += key + " ";
  return call("ReqItemInfo", kTextArg, {joined});
}

bool PayStart(const std::string& key, const std::string& payload) {
  return call("PayStart", kTwoTextArgs, {key, payload});
}

bool PayEnd(const std::string& key) { return call("PayEnd", kTextArg, {key}); }

}  // namespace PaymentInterface
