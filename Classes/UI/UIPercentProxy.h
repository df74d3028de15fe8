// Stands between a value that jumps (a remaining HP in percent) and the widget that shows it: the
// shown percent glides one point per update toward the target and lands on it exactly. Subclasses
// put the shown percent on screen.
#pragma once

class UIPercentProxy {
 public:
  /// One percentage point per update.
  static constexpr float kStep = 1.0f;

  virtual ~UIPercentProxy() = default;

  /// Target and shown become 0; true.
  virtual bool Init();
  /// One easing step toward the target, then UpdatePercent(shown); nothing once shown is the target.
  /// `dt` is not used: the speed is a fixed step per call.
  virtual void Update(float dt);
  /// Smooth: only the target changes and later updates glide toward it. Otherwise target and shown
  /// both become the percent and it is shown at once. A percent that is not a finite number (the
  /// quotient of a division by 0) is warning 1007 and counts as 0.
  virtual void SetPercent(float percent, bool smooth);
  /// Puts a percent on screen.
  virtual void UpdatePercent(float percent) = 0;

  float GetTargetPercent() const { return target; }
  float GetShownPercent() const { return shown; }

 protected:
  UIPercentProxy() = default;

 private:
  float target = 0.0f;
  float shown = 0.0f;
};
