/*
 * Turns each platform request into one static Java call, named by method and JNI signature, and
 * reads an empty result as a method the bridge did not find. Control comes back the other way at
 * one point, the completion of a video ad. Its entry point is registered in the constructor, so it
 * exists before an ad can be asked for. ShowVideoAd leaves a callback and a weak reference to its
 * screen for that completion to pick up.
 */
#include "Mgr/MyPlatformMgr.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeBridge.h"

namespace {
constexpr const char* kNoArgs = "()V";
constexpr const char* kAdCompleted = "JniItf.onVideoAdCompleted";

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

std::optional<engine::JavaValue> CallJava(const char* method, const char* signature,
                                          std::vector<engine::JavaValue> args = {}) {
  return engine::JavaBridge::getInstance()->callStatic(kJavaBridgeClass, method, signature, std::move(args));
}

/// A call whose missing method is warning 1010 "jni function null, funcion = <method>".
std::optional<engine::JavaValue> CallReported(const char* method, const char* signature) {
  std::optional<engine::JavaValue> result = CallJava(method, signature);
  if (!result) debug()->Warn(RESULT_JNI_MISSING, "jni function null, funcion = %s", method);
  return result;
}

/// The length of `text` cut to at most `limit` bytes without splitting a UTF-8 character.
size_t Utf8Cut(const std::string& text, size_t limit) {
  // The byte at the cut is the first one left out. While it is a continuation byte (10xxxxxx) the
  // cut moves back, so a split character is dropped whole. With the bytes 61 C3 A9 and limit 2,
  // text[2] is A9, so the cut becomes 1; C3 starts a character, and only 61 is kept.
  if (text.size() <= limit) return text.size();
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}
}  // namespace

MyPlatformMgr::MyPlatformMgr() { RegistNatives(); }

void MyPlatformMgr::Create() { TraceStep(kName, "Create"); }

void MyPlatformMgr::Load() { TraceStep(kName, "Load"); }

void MyPlatformMgr::Bind() { TraceStep(kName, "Bind"); }

void MyPlatformMgr::Start() { TraceStep(kName, "Start"); }

void MyPlatformMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MyPlatformMgr::RegistNatives() {
  // The lambda holds a bare `this`, so the manager must live as long as the registration.
  engine::NativeBridge::getInstance()->registerNative(kAdCompleted, [this](const auto&) { OnVideoAdCompleted(); });
}

bool MyPlatformMgr::IsNetworkLink() {
  const std::optional<engine::JavaValue> linked = CallJava("C2JIsNetworkLink", "()Z");
  if (!linked) {
    debug()->Warn(RESULT_JNI_MISSING, "MyServiceMgr::IsNetworkLink jni function null");
    return false;
  }
  // std::get throws when the value has another type, so this relies on the "()Z" signature
  // yielding a bool.
  return std::get<bool>(*linked);
}

void MyPlatformMgr::ShowAchievement() {
  if (!CallJava("C2JShowAchievement", kNoArgs))
    debug()->Warn(RESULT_JNI_MISSING, "MyServiceMgr::ShowAchievement jni function null");
}

void MyPlatformMgr::UnlockAchievement(const char* playId) {
  if (!playId || *playId == '\0') return;
  if (!CallJava("C2JUnlockAchievement", "(Ljava/lang/String;)V", {std::string(playId)}))
    debug()->Warn(RESULT_JNI_MISSING, "MyServiceMgr::UnlockAchievement jni function null");
}

void MyPlatformMgr::IncreaseAchievement_EarnStar(int count) {
  if (count < 0) debug()->Warn(RESULT_NOT_ENOUGH, "MyPlatformMgr::IncreaseAchievement_EarnStar count %d is negative", count);
  if (count <= 0) return;
  if (!CallJava("C2JIncreaseAchievement_EarnStar", "(I)V", {count}))
    debug()->Warn(RESULT_JNI_MISSING, "MyServiceMgr::IncreaseAchievement_EarnStar jni function null");
}

void MyPlatformMgr::PrepareAd() {
  if (CallReported("PrepareAd", kNoArgs)) debug()->Log(LOG_PLATFORM, "jni PrepareAd finish");
}

void MyPlatformMgr::ShowVideoAd(engine::Ref* screen, AdCallback callback) {
  // Stored before the Java call, so a completion that arrives during the call finds both.
  adScreen = screen;
  adCallback = std::move(callback);
  if (CallReported("ShowVideoAd", kNoArgs)) debug()->Log(LOG_PLATFORM, "jni ShowVideoAd finish");
}

void MyPlatformMgr::OnVideoAdCompleted() {
  // The member is emptied before the callback runs: a callback that shows another ad stores its
  // own successor, which clearing afterwards would wipe. The explicit null is needed because a
  // moved-from std::function has an unspecified state.
  AdCallback callback = std::move(adCallback);
  adCallback = nullptr;
  if (callback && adScreen) callback();
}

bool MyPlatformMgr::GetAppVersion(char* buffer, size_t capacity) {
  const std::optional<engine::JavaValue> answer = CallReported("GetAppVersion", "()Ljava/lang/String;");
  if (!answer || !buffer || capacity == 0) return false;
  // An answer that holds no string is treated as an empty text, not as a failure.
  const std::string* text = std::get_if<std::string>(&*answer);
  const std::string version = text ? *text : std::string();
  // One byte is kept for the final zero. Capacity 0 was turned away above; here it would wrap
  // round to a huge limit.
  const size_t length = Utf8Cut(version, capacity - 1);
  std::memcpy(buffer, version.data(), length);
  buffer[length] = '\0';
  debug()->Log(LOG_PLATFORM, "jni GetAppVersion finish Version = %s", buffer);
  return true;
}
