/*
 * Follows a finger from touch to release in a single ControlData record, which the touch handlers
 * fill and broadcast. Entering the running state adds the touch listener; leaving it closes a live
 * touch, zeroes the record's state and position and removes the listener. startX and startY
 * remember where the touch began and nextMoveTime limits the moves; OnTouchBegan sets them anew.
 */
#include "Mgr/MyControlMgr.h"

#include "Base/CoreConstants.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

MyControlMgr::MyControlMgr() {
  ClearControl();
  RegistEventGameStateChange();
}

MyControlMgr::~MyControlMgr() { UnregistEventTouches(); }

void MyControlMgr::Create() { TraceStep(kName, "Create"); }

void MyControlMgr::Load() { TraceStep(kName, "Load"); }

void MyControlMgr::Bind() { TraceStep(kName, "Bind"); }

void MyControlMgr::Start() { TraceStep(kName, "Start"); }

void MyControlMgr::Destroy() {
  TraceStep(kName, "Destroy");
  UnRegistConrtolEvent();
}

void MyControlMgr::OnEventGameStateChange(engine::EventCustom* event) {
  if (*static_cast<const GameStateType*>(event->getUserData()) == GameState_Running) {
    RegistConrtolEvent();
    return;
  }
  // Must precede ClearControl: it reads touchState and sends the last position with the release.
  // With the state already 0 no release would go out.
  ClearControlCheck();
  ClearControl();
  UnRegistConrtolEvent();
}

void MyControlMgr::RegistEventTouches() {
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  // An engine reset forgets listeners: a stale id counts as none.
  if (touchListener != 0 && touches->hasTouchListener(touchListener)) return;
  engine::TouchListener listener;
  listener.onTouchBegan = [this](const engine::Touch& t) { return OnTouchBegan(t); };
  listener.onTouchMoved = [this](const engine::Touch& t) { OnTouchMoved(t); };
  listener.onTouchEnded = [this](const engine::Touch& t) { OnTouchEnded(t); };
  listener.onTouchCancelled = [this](const engine::Touch& t) { OnTouchCancelled(t); };
  touchListener = touches->addTouchListener(kTouchPriority, listener);
}

void MyControlMgr::UnregistEventTouches() {
  if (touchListener == 0) return;
  // The manager may outlive the director; the id is zeroed either way.
  if (engine::Director::hasInstance())
    engine::Director::getInstance()->getTouchDispatcher()->removeTouchListener(touchListener);
  touchListener = 0;
}

void MyControlMgr::NotifyWorld() {
  // Receivers get the address of controlData itself, not a copy.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventControlUpdate, &controlData);
}

void MyControlMgr::ClearControl() {
  controlData.touchState = 0;
  controlData.posX = 0.0f;
  controlData.posY = 0.0f;
}

void MyControlMgr::ClearControlCheck() {
  if (controlData.touchState == 0 || controlData.touchState == 3) return;
  controlData.touchState = 3;
  NotifyWorld();
}

float MyControlMgr::PassTime() { return MySingleton<MyTimeMgr>::GetInstance()->GetPassTime(); }

void MyControlMgr::TakePoint(const engine::Touch& touch) {
  MySingleton<MyScreenMgr>::GetInstance()->TransTouchPoint(touch.getLocationInView(), controlData);
}

bool MyControlMgr::OnTouchBegan(const engine::Touch& touch) {
  controlData.touchState = 1;
  // Clears the delta a previous swipe left, since touching records carry none.
  controlData.deltaX = controlData.deltaY = 0.0f;
  TakePoint(touch);
  nextMoveTime = PassTime() + MySingleton<MySetUp>::GetInstance()->touchHoldTime;
  startX = controlData.posX;
  startY = controlData.posY;
  NotifyWorld();
  return true;
}

void MyControlMgr::OnTouchMoved(const engine::Touch& touch) {
  const float now = PassTime();
  // With a touchHoldTime of 0.1, a report at 5.0 drops moves until 5.1; a dropped move leaves the
  // record unchanged.
  if (now < nextMoveTime) return;
  nextMoveTime = now + MySingleton<MySetUp>::GetInstance()->touchHoldTime;
  controlData.touchState = 1;
  controlData.deltaX = controlData.deltaY = 0.0f;
  TakePoint(touch);
  NotifyWorld();
}

void MyControlMgr::OnTouchEnded(const engine::Touch& touch) {
  controlData.touchState = 2;
  TakePoint(touch);
  // A touch from (100, 200) to (160, 170) gives delta (60, -30), and the position then returns to
  // (100, 200).
  controlData.deltaX = controlData.posX - startX;
  controlData.deltaY = controlData.posY - startY;
  controlData.posX = startX;
  controlData.posY = startY;
  // Receivers may end the running state inside this call; OnEventGameStateChange then sends 3 and
  // removes the listener before it returns.
  NotifyWorld();
  // A swipe that ended the running state (the last monster slain) was already reported released.
  if (!IsListening()) return;
  controlData.touchState = 3;
  NotifyWorld();
}

// The position sent is the last one taken, not the cancelled point.
void MyControlMgr::OnTouchCancelled(const engine::Touch&) { ClearControlCheck(); }

bool MyControlMgr::IsListening() const {
  return touchListener != 0 && engine::Director::getInstance()->getTouchDispatcher()->hasTouchListener(touchListener);
}
