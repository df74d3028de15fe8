#include "WindowFit.h"

#include <algorithm>
#include <cmath>

WindowFit FitWindow(float frameWidth, float frameHeight, int areaWidth, int areaHeight) {
  WindowFit fit;
  if (areaWidth > 0 && areaHeight > 0)
    fit.scale = std::min({1.0f, static_cast<float>(areaWidth) / frameWidth, static_cast<float>(areaHeight) / frameHeight});
  // The scaled sides are cut to the area so rounding never makes the window overflow it.
  fit.width = std::max(1, static_cast<int>(std::ceil(frameWidth * fit.scale - 1e-3f)));
  fit.height = std::max(1, static_cast<int>(std::ceil(frameHeight * fit.scale - 1e-3f)));
  if (areaWidth > 0 && areaHeight > 0) {
    fit.width = std::min(fit.width, areaWidth);
    fit.height = std::min(fit.height, areaHeight);
  }
  return fit;
}
