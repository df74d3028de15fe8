/*
 * Passes mouse input on as a single touch, with `held` as the gate: moves, ends and cancels get
 * through only after a press.
 */
#include "MouseTouch.h"

#include "engine/input/TouchDispatcher.h"

void MouseTouch::Press(const engine::Vec2& viewPoint) {
  if (held) return;
  held = true;
  last = viewPoint;
  touches->injectBegan(viewPoint);
}

void MouseTouch::Move(const engine::Vec2& viewPoint) {
  // A repeat of the last point queues no move.
  if (!held || (viewPoint.x == last.x && viewPoint.y == last.y)) return;
  last = viewPoint;
  touches->injectMoved(viewPoint);
}

void MouseTouch::Release(const engine::Vec2& viewPoint) {
  if (!held) return;
  held = false;
  touches->injectEnded(viewPoint);
}

void MouseTouch::Cancel() {
  if (!held) return;
  held = false;
  touches->injectCancelled(last);
}
