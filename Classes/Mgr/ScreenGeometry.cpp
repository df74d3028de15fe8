/*
 * Fits the design area into a visible size by the smaller axis ratio, centres it and lays a pad
 * over each leftover band. ViewToWork relies on the offset and inverse scale that Compute stores.
 */
#include "Mgr/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

#include "Base/GameConstants.h"

// Both sides must be above 0, since the inverse scale divides by the smaller ratio.
ScreenGeometry ScreenGeometry::Compute(const engine::Size& visible) {
  ScreenGeometry g;
  const float w = visible.width;
  const float h = visible.height;
  const float sx = w / kWorkWidth;
  const float sy = h / kWorkHeight;
  g.visibleSize = visible;
  g.workScale = std::min(sx, sy);
  g.origin = engine::Vec2(w / 2 - kWorkWidth * g.workScale / 2, h / 2 - kWorkHeight * g.workScale / 2);
  g.touchOffset = engine::Vec2(g.origin.x, h - g.origin.y);
  g.inverseScale = 1.0f / g.workScale;

  if (std::fabs(sx - sy) <= kPadTolerance) return g;
  if (sx < sy) {
    // For 640 x 1264 the scale is 1 and each band is 64 high, so the pads are centred at y 32 and
    // 1232 with pad scale 1.
    const float band = (h - kWorkHeight * g.workScale) / 2;
    g.padImage = kPadTopBottom;
    g.padPositions = {engine::Vec2(w / 2, band / 2), engine::Vec2(w / 2, h - band / 2)};
    g.padScale = band / kPadImageSize;
    g.padTextureRect = engine::Rect(0, 0, w / g.padScale, kPadImageSize);
  } else {
    const float band = (w - kWorkWidth * g.workScale) / 2;
    g.padImage = kPadSide;
    g.padPositions = {engine::Vec2(band / 2, h / 2), engine::Vec2(w - band / 2, h / 2)};
    g.padScale = band / kPadImageSize;
    g.padTextureRect = engine::Rect(0, 0, kPadImageSize, h / g.padScale);
  }
  return g;
}

engine::Vec2 ScreenGeometry::ViewToWork(const engine::Vec2& viewPoint) const {
  // In a 640 x 1264 view touchOffset.y is 1200, so view y 64 gives 1136, the top edge, and 1200
  // gives 0.
  return engine::Vec2((viewPoint.x - origin.x) * inverseScale, (touchOffset.y - viewPoint.y) * inverseScale);
}
