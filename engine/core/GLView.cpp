/*
 * Maps a design area onto the frame and converts points back from one to the other. Each change of
 * frame size, design size or policy recomputes the scales and the viewport through updateFit(),
 * and the getters and the conversion read those results. A new setter that touches these inputs
 * must call it too.
 */
#include "engine/core/GLView.h"

#include <algorithm>

namespace engine {
namespace {
GLContextAttrs& contextAttrs() {
  static GLContextAttrs attrs;
  return attrs;
}
}  // namespace

GLView::GLView(std::string name, const Size& frameSize) : name_(std::move(name)), frameSize_(frameSize) {
  // The design area starts equal to the frame, so the scale is 1 until a design size is set.
  designSize_ = frameSize;
  updateFit();
}

GLView* GLView::create(const std::string& name, const Size& frameSize) {
  auto* view = new GLView(name, frameSize);
  // The caller gets no reference of its own and must retain the view to keep it past the next
  // drain.
  view->autorelease();
  return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

void GLView::setFrameSize(const Size& size) {
  frameSize_ = size;
  updateFit();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  designSize_ = Size(width, height);
  policy_ = policy;
  updateFit();
}

void GLView::updateFit() {
  // Without a usable design size the scales stay at 1, which avoids dividing by zero.
  if (designSize_.width <= 0 || designSize_.height <= 0) {
    scaleX_ = scaleY_ = 1.0f;
    viewport_ = Rect(0, 0, frameSize_.width, frameSize_.height);
    return;
  }
  scaleX_ = frameSize_.width / designSize_.width;
  scaleY_ = frameSize_.height / designSize_.height;
  // Design 300 x 200 in a 600 x 600 frame gives scales 2 and 3. ShowAll takes 2: a 600 x 400
  // viewport at (0, 100), with bars. NoBorder takes 3: 900 x 600 at (-150, 0), cropped at the
  // sides. Other policies keep both scales and fill the frame.
  if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
  if (policy_ == ResolutionPolicy::NoBorder) scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
  const float w = designSize_.width * scaleX_, h = designSize_.height * scaleY_;
  viewport_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
  if (policy_ != ResolutionPolicy::NoBorder) return designSize_;
  return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
}

// Only NoBorder crops the design area. In the 300 x 200 example the visible part is 600 / 3 = 200
// wide and starts at x = (300 - 200) / 2 = 50.
Vec2 GLView::getVisibleOrigin() const {
  if (policy_ != ResolutionPolicy::NoBorder) return Vec2();
  return Vec2((designSize_.width - frameSize_.width / scaleX_) / 2,
              (designSize_.height - frameSize_.height / scaleY_) / 2);
}

Vec2 GLView::convertViewToDesign(const Vec2& viewPoint) const {
  // View points count y down from the top, design points up from the bottom. In the ShowAll
  // example (300, 300) becomes (150, 100), the design centre; a point in a bar lands outside the
  // design area.
  const float flippedY = frameSize_.height - viewPoint.y;
  return Vec2((viewPoint.x - viewport_.origin.x) / scaleX_, (flippedY - viewport_.origin.y) / scaleY_);
}

}  // namespace engine
