// Spawns a summoned ally or a projectile: the creation row named by "SkillSet_Data1" (a "SkillResID",
// used as written), looked up again at every battle start.
#pragma once

#include "Effect/EffectKind.h"

struct CreationData;

class EffectResult_Creation final : public EffectKind<EffectResult_Creation, Effect, EFFECT_RESULT_CREATION> {
 public:
  explicit EffectResult_Creation(DataRow& row);

  /// Looks the creation up; a missing one is warning 1011 "EffectResult_Creation::UpdateParam can't
  /// find summon %d" and leaves no creation.
  void UpdateOwnParam() override;
  void ForEachReference(ReferenceVisitor& visit, const char* key) const override;
  /// Has the item manager prepare one pooled instance of the creation, when there is one.
  void PreloadOwnItem() override;
  /// Spawns the creation from the record (its source, the creator, is needed: otherwise warning 1011
  /// and nothing spawns) and hands the incoming record on. Without a creation row the chain stops
  /// here.
  bool Play(const EffectPassInfo& info) override;

  uint16_t GetCreationID() const { return creationId; }
  const CreationData* GetCreation() const { return creation; }

 private:
  uint16_t creationId;
  const CreationData* creation = nullptr;
};
