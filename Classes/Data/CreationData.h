// One row of "Data/SkillRes.json": a creation a skill spawns (a summoned unit, types 1 and 3, or a
// projectile, type 2), with the effect chains it owns. Speed, lifetime and collide count are
// resolved from the talent values at every battle start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/DataReference.h"
#include "Effect/Effect.h"
#include "engine/base/Types.h"

class DataRow;

struct CreationData {
  CreationData() = default;
  /// Clones one chain per inner array of "SkillRes_Set" (at most 255; an empty array leaves its
  /// entry null).
  explicit CreationData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  CreationData(const CreationData&) = delete;
  CreationData& operator=(const CreationData&) = delete;
  /// Frees the chains.
  ~CreationData();
  uint16_t GetKey() const { return SkillResID; }
  uint16_t GetID() const { return SkillResID; }

  /// Speed (0 when "SkillRes_Speed" is 0), lifetime (-1024.0 when "SkillRes_Time" is 0) and collide
  /// count (-1024 when "SkillRes_Collide" is 0), then each chain in order.
  void UpdateParam();

  uint16_t SkillResID = 0;
  int32_t SkillRes_Type = 0;
  uint16_t speed = 0;
  int32_t SkillRes_Speed = 0;
  int32_t SkillRes_Time = 0;
  int32_t SkillRes_Collide = 0;
  /// The creation body's camp bits.
  int32_t SkillRes_I = 0;
  /// The camps whose units the body reports touching.
  int32_t SkillRes_Atk = 0;
  int32_t collideCount = 0;
  /// Seconds; -1024.0 is endless.
  float lifetime = 0.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  std::string SkillRes_Path;
  /// Each headed by the trigger that tells the creation when to run it; null entries for empty arrays.
  std::vector<std::unique_ptr<Effect>> chains;
  engine::Size size;
};
