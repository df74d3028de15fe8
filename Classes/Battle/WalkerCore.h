// What the monster and the bonus runner carry of their kind to walk the field: the kind's row, its
// role, its orb drops, the level with the HP and its bar, and the velocity with what slows or holds
// it. The unit keeps its camp, its contacts, its own timers and what it does on a blow; this part
// takes the steps both take alike: the kind's scale, role and body, a new life's numbers, following
// the node with the bar and the draw order, blows and heals, pushes, and leaving the field.
#pragma once

#include <cstdint>
#include <functional>

#include "Battle/MonsterKind.h"
#include "Battle/RoleTimeline.h"
#include "engine/base/Types.h"

class Affectable;
class Bloodable;
struct MonsterData;

namespace engine {
class Node;
}  // namespace engine

class WalkerCore {
 public:
  static constexpr int kZOrder = 28000;
  /// The camp of a unit still above the field, touching nothing but the move edges.
  static constexpr int32_t kOutsideCamp = 512;
  static constexpr int32_t kCollisionMask = 128;

  /// What a blow or a heal did to the HP.
  enum class Blow { Healed, Hurt, Fatal };

  explicit WalkerCore(const MonsterData* kind) : data(kind) {}

  /// The node's tag, draw order and centred anchor.
  static void SetUpNode(engine::Node* unit, int tag);
  /// Affectable::Init (the role and the body), then the kind's scale. Without a row, or when the
  /// node's initialisation fails: error 1002 with `failText` and false.
  bool Init(Affectable* unit, const char* failText) const;
  /// The kind's role under the node, `finish` called at the end of an animation played once; the
  /// drop table.
  void LoadResource(engine::Node* unit, std::function<void()> finish);
  /// A dynamic box of the kind's size in the outside camp, touching the move edges only.
  void AddPhysicsBody(engine::Node* unit) const;
  /// A new life: the body on in the outside camp, full HP at the level, walking straight down at the
  /// kind's speed, the row's drop allowance, neither slowed nor paralysed. The bar is left as it is.
  void Reset(engine::Node* unit);

  /// Straight down at the kind's speed.
  void WalkDown();
  /// A new random wander direction at the kind's speed.
  void Wander(const engine::Node* unit);
  /// The way walked in `dt`: the velocity times the speed buff.
  engine::Vec2 Walk(float dt) const { return velocity * speedBuff * dt; }
  /// The draw order from the node's height: lower units draw in front.
  void UpdateZOrder(engine::Node* unit) const;
  /// After the node moved: the bar beside it and its draw order.
  void Follow(engine::Node* unit) const;
  /// The node pushed by `delta`, kept inside the kind's walk bounds, and followed; nothing while the
  /// unit is dead.
  void Push(Affectable* unit, const engine::Vec2& delta) const;
  /// Slowing by `factor`; false, nothing changed, while the unit is dead.
  bool MulSpeedBuff(const Affectable& unit, float factor);
  /// Paralysis counted up or down; false, nothing changed, while the unit is dead.
  bool AddParalyzeCount(const Affectable& unit, int8_t delta);

  /// `damage` times the kind's resistance `factor`.
  int Resisted(int damage, float MonsterData::*factor) const;
  /// Damage (positive) or a heal (negative, not 0) on a living unit's HP: a blow shakes the window,
  /// shows on the bar and may drop an orb; a heal stops at the max HP. What the answer means for the
  /// unit (a hit, a death) is the unit's to play.
  Blow DelBlood(const engine::Node* unit, int d);
  /// The bar, linked beside the node on the first HP change, showing the HP.
  void UpdateBar(const engine::Node* unit);
  /// Leaving the field: the body off, the bar gone.
  void Stop(engine::Node* unit);

  const MonsterData* const data;
  RoleTimeline role;
  ElementDropper dropper;
  uint16_t level = 0;
  int32_t maxBlood = 1;
  int32_t blood = 1;
  float bloodPerPercent = 0.01f;
  Bloodable* bloodBar = nullptr;
  engine::Vec2 velocity;
  float speedBuff = 1.0f;
  int8_t paralyzeCount = 0;
};
