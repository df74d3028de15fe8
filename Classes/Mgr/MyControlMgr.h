// Touch input of a battle: while the battle runs (game state 4) the player's finger on the field
// becomes ControlData records in design coordinates, each broadcast as "eControlUpdate". A touch
// and its moves (at most one every touchHoldTime) arrive as touching (1); its end as a swipe from
// where it began (2), then as released (3). A touch cut off (a state change, a cancelled touch)
// arrives as released alone. One touch at a time: the touch layer ignores a second finger.
#pragma once

#include "Base/RecvGameStateChange.h"
#include "Base/Singletonable.h"
#include "Mgr/ControlData.h"
#include "engine/input/TouchDispatcher.h"

class MyControlMgr : public Singletonable, public RecvGameStateChange {
 public:
  static constexpr const char* kName = "MyControlMgr";
  static constexpr int kTouchPriority = 10;

  ~MyControlMgr() override;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  /// Drops the touch listener.
  void Destroy() override;
  /// State 4 registers the touch listener; any other state reports a live touch as released, clears
  /// the record and drops the listener.
  void OnEventGameStateChange(engine::EventCustom* event) override;

  /// Adds the one-by-one listener at priority 10 unless one is registered.
  void RegistEventTouches();
  void UnregistEventTouches();
  void RegistConrtolEvent() { RegistEventTouches(); }
  void UnRegistConrtolEvent() { UnregistEventTouches(); }
  bool IsListening() const;

  /// Broadcasts "eControlUpdate" with the record.
  void NotifyWorld();
  /// State and position to 0; the delta, the start and the next move time stay.
  void ClearControl();
  /// A touch neither ended nor absent is reported as released (3).
  void ClearControlCheck();

  const ControlData& GetControlData() const { return controlData; }

 protected:
  MyControlMgr();

 private:
  bool OnTouchBegan(const engine::Touch& touch);
  void OnTouchMoved(const engine::Touch& touch);
  void OnTouchEnded(const engine::Touch& touch);
  void OnTouchCancelled(const engine::Touch& touch);
  /// The touch's point in design coordinates into the record.
  void TakePoint(const engine::Touch& touch);
  static float PassTime();

  ControlData controlData;
  float nextMoveTime = 0.0f;
  float startX = 0.0f;
  float startY = 0.0f;
  engine::TouchListenerId touchListener = 0;
};
