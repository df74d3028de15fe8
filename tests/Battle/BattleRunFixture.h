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
  /// Enters a battle of the stage already chosen.
  static BattleScene* EnterBattle();
  /// Frames of 1/60 s for `seconds` of stepped time.
  static void Run(float seconds);
  /// The chain of the skill of `kind`, started from the player line at the design point, as the
  /// HUD does for a touch.
  static bool Fire(uint16_t kind, const engine::Vec2& point);
  /// What the fire attack result of the skill's chain does to `target`: the player line's fire
  /// damage handed to the target with the skill as the killing skill.
  static void Strike(uint16_t kind, Affectable* target);
  /// Strikes every monster that has entered the field.
  static void StrikeField(uint16_t kind);
  /// Fires the skill at every monster that has entered the field; how many chains played.
  static int FireField(uint16_t kind);
  static Player* GetPlayer();
  /// The monsters that are alive on the field.
  static std::vector<Monster*> LiveMonsters();
  /// Every placed unit's kind, camp, position and HP, and the player line's HP, folded into one
  /// hash (serials run on across battles, so they stay out).
  static uint64_t FieldDigest(uint64_t hash);
  /// Teaches the player every skill of the table at level 1.
  static void LearnSkills();
  /// The battle's screens and the notice box built with the scene, the first battle's instructions
  /// skipped, and notices held until a scene with a work root shows them.
  static void InstallBattleScreens();

 private:
  engine::RefPtr<engine::GLView> savedView_;
};
