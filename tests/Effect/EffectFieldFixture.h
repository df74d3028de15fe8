// Fixture of the suites that play effect chains on the battle field: a running battle (game state
// 4, the frame clock stepping), the sample tables loaded (skills, creations, effect rows, animations,
// sounds), the player and monsters as field units, and nodes built from rows written in the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Battle/BattleFixture.h"
#include "Data/DataRow.h"
#include "Effect/Effect.h"
#include "support/FieldUnit.h"

class EffectFieldTest : public BattleTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// One node of the class `T` built from the row `json` (the keys "SkillSet_Data1" to "5").
  template <class T>
  static std::unique_ptr<Effect> Node(const std::string& json) {
    rapidjson::Document row = Row(json);
    DataRow data("SkillSet.json", 0, row);
    return std::make_unique<T>(data);
  }
  /// Links the nodes in order into one chain and resolves it; the first node is the head.
  static std::unique_ptr<Effect> Link(std::vector<std::unique_ptr<Effect>> nodes);
  /// Plays `chain` as the battle screen does: the player as source, no target, at `position`.
  bool Fire(Effect* chain, const engine::Vec2& position, const engine::Vec2& swipe = {});
  /// The chain of the sample skill `kind`, resolved (with the creations) against the current talent
  /// values.
  static Effect* Skill(uint16_t kind);
  static FieldUnit* Monster(const engine::Vec2& position, int hp = 1000);
  /// Reported lines holding `text`.
  size_t Lines(const std::string& text) const;
  /// Frames of the clock covering `seconds`, plus three for the rounding of the frame times.
  static void Wait(float seconds);
  static size_t PoolSize(EffectType type) { return items()->GetEffectPoolSize(type); }

  /// What creations placed: the summoned allies and projectiles alive on the field, in list order.
  static std::vector<Affectable*> Creations();
  FieldUnit* player = nullptr;

 private:
  static rapidjson::Document Row(const std::string& json);
};
