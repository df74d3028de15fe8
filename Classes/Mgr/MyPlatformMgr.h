// The platform features on the app's Java side (class JniItf): whether the network is reachable,
// the rewarded video ad and its completion entry point, the app's version text, and the Play
// achievements. A Java method the bridge cannot find is warning 1010, and the operation ends with
// its neutral value.
#pragma once

#include <cstddef>
#include <functional>

#include "Base/Singletonable.h"
#include "engine/base/Ref.h"

class MyPlatformMgr : public Singletonable {
 public:
  static constexpr const char* kName = "MyPlatformMgr";
  using AdCallback = std::function<void()>;

  /// The steps only trace: a video-ad callback stored before a restart stays stored, and is
  /// dropped when its screen has gone.
  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// "C2JIsNetworkLink"; false when it is missing.
  bool IsNetworkLink();
  /// "C2JShowAchievement": opens the Play achievements view.
  void ShowAchievement();
  /// "C2JUnlockAchievement" with the achievement's Play id; a null or empty id calls nothing.
  void UnlockAchievement(const char* playId);
  /// "C2JIncreaseAchievement_EarnStar" with the count; a count of 0 or less calls nothing (a
  /// negative one is warning 1007).
  void IncreaseAchievement_EarnStar(int count);

  /// "PrepareAd": asks the Java side to load an ad.
  void PrepareAd();
  /// Stores `callback`, replacing the one stored before, and asks the Java side to show a rewarded
  /// video ad. The callback runs at the ad's completion, once, and only while `screen` is alive; it
  /// stays stored when the Java method is missing.
  void ShowVideoAd(engine::Ref* screen, AdCallback callback);
  /// The completion of a video ad: runs the stored callback once and forgets it; nothing when none
  /// is stored or its screen has gone.
  void OnVideoAdCompleted();

  /// Copies "GetAppVersion"'s text into `buffer` of `capacity` bytes: at most capacity - 1 bytes,
  /// cut before a partial UTF-8 character, then a zero. Returns false, leaving the buffer as it was,
  /// when the method is missing or the capacity is 0; a null Java text gives an empty text.
  bool GetAppVersion(char* buffer, size_t capacity);

  /// Registers the native entry point "JniItf.onVideoAdCompleted" (again after a bridge reset).
  void RegistNatives();

 protected:
  MyPlatformMgr();

 private:
  engine::WeakRef<engine::Ref> adScreen;
  AdCallback adCallback;
};
