// Fixture of the battle world suites: a 640 x 1136 view, the packaged resources, a running battle
// scene whose layers the item manager has built, and helpers for states, touches and effects.
#pragma once

#include <string>
#include <vector>

#include "Mgr/GameStateType.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/ShellFixture.h"
#include "engine/base/Ref.h"
#include "engine/core/GLView.h"

#include "Battle/Affectable.h"

class BattleTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static MyItemMgr* items() { return MySingleton<MyItemMgr>::GetInstance(); }
  static void state(GameStateType s);
  /// States 2, 3 (which passes on to 4).
  static void StartBattle();
  /// The view point of a design point.
  static engine::Vec2 View(const engine::Vec2& design);
  static uint64_t errors(int code) { return MySingleton<MyDebug>::GetInstance()->GetErrorCount(code); }

 private:
  engine::RefPtr<engine::GLView> savedView_;
  std::string savedRoot_;
};

/// A unit kind with nothing of its own: every battle operation keeps Affectable's default.
class PlainUnit : public Affectable {
 public:
  static PlainUnit* Create() { return CreateReusable<PlainUnit>("PlainUnit::Create fail"); }
  void SetData() override {
    camp = 16;
    ++placements;
  }
  int GetType() const override { return AffectableType_Monster; }
  int placements = 0;

 protected:
  friend class ReusableNode;
  PlainUnit() = default;
};
