// The size of the desktop window that shows the device frame.
#pragma once

struct WindowFit {
  int width = 1;
  int height = 1;
  /// Window pixels per frame pixel.
  float scale = 1.0f;
};

/// The window for a frame of `frameWidth` x `frameHeight` pixels on a desktop area of `areaWidth` x
/// `areaHeight`: the frame as it is (its sides rounded up) when it fits, else scaled down by one factor
/// until it fits, never below a pixel a side. An area without size leaves the frame as it is.
WindowFit FitWindow(float frameWidth, float frameHeight, int areaWidth, int areaHeight);
