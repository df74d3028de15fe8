// The record of the view the game draws into: its frame size in pixels and the design resolution
// fitted into it. Headless, nothing is drawn; the geometry is what the game reads.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy { ShowAll, ExactFit, NoBorder };

/// Colour, depth and stencil bits the game asks of the GL context.
struct GLContextAttrs {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
 public:
  /// An autoreleased view of the given frame size (pixels).
  static GLView* create(const std::string& name, const Size& frameSize);

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  const std::string& getName() const { return name_; }
  void setFrameSize(const Size& size);
  const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  /// Pixels per design unit on each axis.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  /// The part of the frame the design area covers, in pixels (origin bottom left).
  const Rect& getViewPortRect() const { return viewport_; }
  /// The part of the design area that is on screen, in design units.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  /// A frame point (pixels, origin top left, y down) in design units (origin bottom left, y up).
  Vec2 convertViewToDesign(const Vec2& viewPoint) const;

 private:
  GLView(std::string name, const Size& frameSize);
  void updateFit();

  std::string name_;
  Size frameSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  Rect viewport_;
};

}  // namespace engine
