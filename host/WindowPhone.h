// The phone's answers in the desktop window, where the player waits for them: a rewarded video ad
// plays as a short stand-in panel over the game, which completes when it has run its time and fails
// when the player closes it first; a Facebook sign-in, permission request or invite, which cannot
// happen on this machine, ends as cancelled (and a Graph request, should one come, fails).
#pragma once

#include <optional>

#include "HostStandIns.h"
#include "engine/base/Types.h"

namespace engine {
struct FramePicture;
}

class WindowPhone {
 public:
  /// How long the stand-in ad runs before it completes, in seconds.
  static constexpr double kAdSeconds = 3.0;

  /// After each frame, `now` in seconds of real time: answers the Facebook requests that came, opens
  /// the panel for an ad the game asked for, and completes the ad whose time has run.
  void Poll(double now);
  /// Whether the ad panel shows; the mouse is then the panel's, not the game's.
  bool IsAdShowing() const { return adStart.has_value(); }
  /// A click at a frame pixel while the panel shows: on its close button the ad ends without
  /// completing. Whether it closed the ad.
  bool Click(const engine::Vec2& framePoint);
  /// Draws the panel over the frame's picture, as it stands at `now`, and returns true; nothing
  /// (false) when none shows.
  bool Draw(engine::FramePicture* picture, double now);
  /// The close button's box in frame pixels (left, top, width, height) for a frame of the size.
  static engine::Rect CloseBox(int frameWidth, int frameHeight);

 private:
  HostStandIns standIns;
  std::optional<double> adStart;
  /// The frame size of the last picture drawn on, for clicks.
  int frameWidth = 0;
  int frameHeight = 0;
};
