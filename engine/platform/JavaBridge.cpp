/*
 * Holds a table of scripted static methods keyed by class, name and signature, and answers calls
 * from it. A signature is parsed into the expected variant indexes when a method is added, so a
 * call only has to compare indexes, first for the arguments and then for the handler's answer. A
 * fixed result is stored as a handler that returns it, which gives both kinds of script one path
 * through the call. Calls are recorded before they are checked, so the record also shows those
 * that fail.
 */
#include "engine/platform/JavaBridge.h"

#include <algorithm>
#include <type_traits>

#include "engine/base/Log.h"

namespace engine {
namespace {
const char* const kLogTag = "JavaBridge";

// Indexes of JavaValue's alternatives, which stand for the JNI kinds.
constexpr size_t kVoid = 0, kBool = 1, kInt = 2, kText = 3;
// Kinds are compared with JavaValue's index(), so reordering these alternatives has to stop the
// build here rather than let arguments match the wrong kind.
static_assert(std::is_same_v<std::variant_alternative_t<kBool, JavaValue>, bool>);
static_assert(std::is_same_v<std::variant_alternative_t<kInt, JavaValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kText, JavaValue>, std::string>);

/// The kind written at `at`, moving past it; nullopt for a kind the bridge cannot carry.
std::optional<size_t> parseKind(const std::string& signature, size_t& at) {
  static const std::string kString = "Ljava/lang/String;";
  // Needs `at` no greater than the signature's size, since compare throws beyond it; at the very
  // end it just finds no match.
  if (signature.compare(at, kString.size(), kString) == 0) {
    at += kString.size();
    return kText;
  }
  if (at >= signature.size()) return std::nullopt;
  switch (signature[at++]) {
    case 'Z': return kBool;
    case 'I': return kInt;
    case 'V': return kVoid;
    default: return std::nullopt;
  }
}

// Accepts only a complete signature: in "(Ljava/lang/String;I)Z" the text moves `at` from 1 to 19,
// the int to 20, and the result ends at 22, the full length. On failure `params` may already hold
// some kinds, so callers discard it.
bool parseSignature(const std::string& signature, std::vector<size_t>* params, size_t* result) {
  if (signature.empty() || signature[0] != '(') return false;
  size_t at = 1;
  while (at < signature.size() && signature[at] != ')') {
    std::optional<size_t> kind = parseKind(signature, at);
    if (!kind || *kind == kVoid) return false;
    params->push_back(*kind);
  }
  // Fails when the text ran out before a ')', and otherwise steps past it to the result.
  if (at++ >= signature.size()) return false;
  std::optional<size_t> kind = parseKind(signature, at);
  if (!kind || at != signature.size()) return false;
  *result = *kind;
  return true;
}

bool fits(const JavaValue& value, size_t kind) {
  return value.index() == kind || (kind == kText && value.index() == kVoid);
}

std::string describeCall(const JavaCall& call) {
  std::string text = call.className + "." + call.method + call.signature + " with (";
  for (size_t i = 0; i < call.args.size(); ++i) text += (i ? ", " : "") + describeJavaValue(call.args[i]);
  return text + ")";
}
}  // namespace

JavaBridge* JavaBridge::getInstance() {
  static JavaBridge instance;
  return &instance;
}

bool JavaBridge::setMethod(const std::string& className, const std::string& method, const std::string& signature,
                           JavaValue result) {
  std::vector<size_t> params;
  size_t resultKind = kVoid;
  // Checked before anything is stored; the default null result passes for "V" and for a text, but
  // not for "Z" or "I".
  if (!parseSignature(signature, &params, &resultKind) || !fits(result, resultKind)) {
    DeviceLog::write(LogPriority::Error, kLogTag,
                     "cannot script " + className + "." + method + signature + " to answer " + describeJavaValue(result));
    return false;
  }
  return setMethodHandler(className, method, signature, [result](const std::vector<JavaValue>&) { return result; });
}

bool JavaBridge::setMethodHandler(const std::string& className, const std::string& method,
                                  const std::string& signature, Handler handler) {
  Method entry{std::move(handler), {}, kVoid};
  if (!parseSignature(signature, &entry.params, &entry.result)) {
    DeviceLog::write(LogPriority::Error, kLogTag, "unsupported signature " + signature + " of " + className + "." + method);
    return false;
  }
  methods_[Key{className, method, signature}] = std::move(entry);
  return true;
}

void JavaBridge::removeMethod(const std::string& className, const std::string& method, const std::string& signature) {
  methods_.erase(Key{className, method, signature});
}

bool JavaBridge::hasMethod(const std::string& className, const std::string& method,
                           const std::string& signature) const {
  return methods_.count(Key{className, method, signature}) > 0;
}

std::optional<JavaValue> JavaBridge::callStatic(const std::string& className, const std::string& method,
                                                const std::string& signature, std::vector<JavaValue> args) {
  auto it = methods_.find(Key{className, method, signature});
  // The arguments move into the record and are read from there afterwards; `found` stays true even
  // if they then fail to fit.
  calls_.push_back({className, method, signature, std::move(args), it != methods_.end()});
  if (it == methods_.end()) return std::nullopt;
  const JavaCall& call = calls_.back();
  const Method& entry = it->second;
  // The sizes are compared first because std::equal reads as many parameter kinds as there are
  // arguments.
  const bool argsFit = call.args.size() == entry.params.size() &&
                       std::equal(call.args.begin(), call.args.end(), entry.params.begin(), fits);
  if (!argsFit) {
    DeviceLog::write(LogPriority::Error, kLogTag, "arguments do not fit the signature: " + describeCall(call));
    return std::nullopt;
  }
  // The handler may call the bridge again, which can move the records and the registry's entries.
  const Handler handler = entry.handler;
  const size_t resultKind = entry.result;
  const std::vector<JavaValue> callArgs = call.args;
  JavaValue result = handler(callArgs);
  if (!fits(result, resultKind)) {
    DeviceLog::write(LogPriority::Error, kLogTag,
                     className + "." + method + signature + " answered " + describeJavaValue(result));
    return std::nullopt;
  }
  return result;
}

void JavaBridge::reset() {
  methods_.clear();
  calls_.clear();
}

}  // namespace engine
