// The desktop's left mouse button as the phone's one touch: press, drag and release become a
// touch's began, moves and end, queued on the director's touch input in view pixels.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class TouchDispatcher;
}

class MouseTouch {
 public:
  explicit MouseTouch(engine::TouchDispatcher* touches) : touches(touches) {}

  /// Begins a touch at the point; a second press while one is held is ignored.
  void Press(const engine::Vec2& viewPoint);
  /// Moves the held touch; a move with no button held (hovering) is ignored.
  void Move(const engine::Vec2& viewPoint);
  /// Ends the held touch at the point; a release with nothing held is ignored.
  void Release(const engine::Vec2& viewPoint);
  /// The window lost the mouse while the button was held (it was minimised, or lost the focus):
  /// the touch is cancelled where it last was, so no widget waits for a release that never comes.
  void Cancel();
  bool IsHeld() const { return held; }

 private:
  engine::TouchDispatcher* touches;
  bool held = false;
  engine::Vec2 last;
};
