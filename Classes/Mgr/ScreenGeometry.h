// How the 640 x 1136 design area sits on a visible area: one uniform scale, centred, and the two
// letterbox pads that fill the bands it leaves free.
#pragma once

#include <array>
#include <string>

#include "engine/base/Types.h"

struct ScreenGeometry {
  static constexpr float kWorkWidth = 640.0f;
  static constexpr float kWorkHeight = 1136.0f;
  /// Texture pixels of a pad image across its band.
  static constexpr float kPadImageSize = 64.0f;
  /// Axis ratios closer than this leave no bands worth padding.
  static constexpr float kPadTolerance = 0.01f;

  /// The geometry for a visible area of `visible` view points.
  static ScreenGeometry Compute(const engine::Size& visible);

  engine::Size visibleSize;
  /// min(visible width / 640, visible height / 1136).
  float workScale = 1.0f;
  float inverseScale = 1.0f;
  /// The design area's bottom-left corner, in view points.
  engine::Vec2 origin;
  /// (origin x, visible height - origin y): turns a view point (y down) into design units.
  engine::Vec2 touchOffset;
  /// 0 when there are no pads.
  float padScale = 0.0f;
  /// Centres of the first and second pad, in view points.
  std::array<engine::Vec2, 2> padPositions{};
  /// The part of the pad image each pad shows, in texture pixels.
  engine::Rect padTextureRect;
  /// "PAD02.png" for bands above and below, "PAD01.png" for bands left and right; empty without pads.
  std::string padImage;

  /// A view point (y grows downward) in design units (y grows upward); points outside the design
  /// area give values outside 0..640 and 0..1136.
  engine::Vec2 ViewToWork(const engine::Vec2& viewPoint) const;
};
