// Sending the app to the background and bringing it back, as the phone does: the one path the
// window's minimise and the script's `background` and `foreground` take.
#pragma once

#include <functional>

class GameApplication;

class AppBackground {
 public:
  explicit AppBackground(GameApplication* app) : app(app) {}

  /// Cancels the touch held (`cancelTouch`, when given), then runs the delegate's background
  /// callback: the frame loop stops and every sound pauses. False, with nothing done, when the app
  /// is in the background already.
  bool Enter(const std::function<void()>& cancelTouch = {});
  /// Runs the delegate's foreground callback: the frame loop and the sounds start again, the first
  /// frame after it advancing no time. False, with nothing done, when the app is in front.
  bool Leave();
  bool IsInBackground() const { return inBackground; }

 private:
  GameApplication* app;
  bool inBackground = false;
};
