// Fixture of the whole-battle suites: the launch's singletons over the shipped tables and a new
// player, a 640 x 1136 view, a seeded generator, and helpers that start a stage through the
// battle-entry scene, run the frame loop, fire skills as the HUD does and fold the field into a
// digest.
#pragma once

#include <cstdint>
#include <vector>

#include "Scene/LobbyFixture.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/GLView.h"

class Affectable;
class BattleScene;
class Monster;
class Player;

class BattleRunTest : public LobbyTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Chooses the stage and enters the battle through the battle-entry scene; the battle runs (state
  /// 4) when this returns.
  static BattleScene* StartStage(uint16_t stage);
  /// Frames of 1/60 s for `seconds` of stepped time.
  static void Run(float seconds);
  /// The chain of the skill of `kind`, started from the player line at the design point, as the
  /// HUD does for a touch.
  static bool Fire(uint16_t kind, const engine::Vec2& point);
  static Player* GetPlayer();
  /// The monsters that are alive on the field.
  static std::vector<Monster*> LiveMonsters();
  /// Every listed unit's serial, camp, position and HP folded into one hash.
  static uint64_t FieldDigest(uint64_t hash);
  /// Teaches the player every skill of the table at level 1.
  static void LearnSkills();

 private:
  engine::RefPtr<engine::GLView> savedView_;
};
