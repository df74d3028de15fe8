// What the monster and the bonus runner share of their kind's row: the HP at a level, the orb
// drops rolled on every damaging blow, and the walk bounds a push keeps them in.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Types.h"

struct MonsterData;

/// (level x HP / 2) x HP growth ^ (level / 40), truncated; a result below 1 is held as 1 (warning
/// 1011), so that the HP bar's percent stays a number.
int32_t MonsterMaxBlood(const MonsterData* data, uint16_t level);

/// The kind's resistance factor to a damage element: normal, fire, water, wind, dark by index.
float MonsterData::*ResistFactor(size_t element);

/// `damage` times a resistance, truncated and kept to the int range.
int ResistedDamage(int damage, float resist);

/// `p` kept inside the kind's walk bounds.
engine::Vec2 ClampToWalkBounds(const MonsterData* data, engine::Vec2 p);

/// The orbs a unit may drop: descending cumulative chances in ten-thousandths per orb type 1 to 4,
/// with the talent bonuses cached when the table was built, and the allowance of one placement.
class ElementDropper {
 public:
  /// The table from the row's drop chance and the cached talent bonuses.
  void Build(const MonsterData* data);
  /// A new placement: the row's allowance (-1 in the table is 32767, unlimited).
  void Reset(const MonsterData* data);
  /// After a damaging blow at `position`: maybe one orb into a reserved HUD slot, flying from beside
  /// the unit (its right side when it stands at the left edge, its left side at the right edge,
  /// else a random side).
  void Roll(const engine::Vec2& position, float halfWidth);
  int16_t GetLeft() const { return left; }
  uint16_t GetEntry(size_t i) const { return table[i]; }

 private:
  std::array<uint16_t, 5> table{};
  int16_t left = 0;
};
