// One row of "Data/Monster.json": a kind of monster. Row 10001 is the bonus runner of every battle.
#pragma once

#include <cstdint>
#include <string>

#include "Data/DataReference.h"
#include "engine/base/Types.h"

struct CreationData;
class DataRow;

struct MonsterData {
  /// The speed a speed at or below 0 is held at, and the highest speed held.
  static constexpr int32_t kMinSpeed = 20;
  static constexpr int32_t kMaxSpeed = 0xFFFF;
  /// The least side of a monster's box on the field (size x scale): blows and shots must find it.
  static constexpr float kMinBoxSide = 20.0f;

  MonsterData() = default;
  /// Derives the half size (box x scale / 2) and the rectangle a pushed monster cannot leave. A
  /// speed out of 1..kMaxSpeed, a scale at or below 0, a box side shorter than kMinBoxSide on the
  /// field, or a box larger than the field a pushed monster keeps to, is warning 1011 and held in
  /// range (a scale at or below 0 as 1, then the scale shrunk to fit, then a short side lengthened).
  explicit MonsterData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  uint16_t GetKey() const { return id; }

  /// Ranged kinds attack from further than 5.
  bool IsRanged() const { return attackRange > 5; }

  uint16_t id = 0;
  uint16_t attackRange = 0;
  /// The creation a ranged kind shoots; 0 for none.
  uint16_t creationId = 0;
  uint16_t speed = 0;
  uint16_t cost = 0;
  /// Chance in ten-thousandths of dropping an orb, shared by the four droppable elements.
  int16_t elementDrop = 0;
  /// Orbs the monster can drop in all; "Monster_ENB" -1 is held as 32767.
  int16_t dropCount = 0;
  int32_t hp = 0;
  int32_t attack = 0;
  int32_t money = 0;
  float hpGrowth = 0.0f;
  float attackInterval = 0.0f;
  float scale = 0.0f;
  float fireFactor = 0.0f;
  float waterFactor = 0.0f;
  float windFactor = 0.0f;
  float darkFactor = 0.0f;
  float normalFactor = 0.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  float pushMinX = 0.0f;
  float pushMaxX = 0.0f;
  float pushMinY = 0.0f;
  float pushMaxY = 0.0f;
  std::string name;
  std::string rolePath;
  std::string iconPath;
  std::string mapText;
  std::string speedText;
  std::string attackSpeedText;
  engine::Size boxSize;
  engine::Vec2 hpBarOffset;
  /// Linked by the table's bind step; not owned; null for none.
  const CreationData* creation = nullptr;

 private:
  /// Holds a scale at or below 0 as 1, with warning 1011.
  void HoldScale(DataRow& row);
  /// Shrinks the scale so that the box fits `fieldWidth` x `fieldHeight`, with warning 1011.
  void FitField(DataRow& row, float fieldWidth, float fieldHeight);
  /// Lengthens each side shorter than kMinBoxSide on the field to it, each with warning 1011; the
  /// box still fits the field, which is far larger.
  void HoldShortSides(DataRow& row);
};
