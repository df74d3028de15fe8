// Plays a sound effect, the row "SkillSet_Data1" of the audio table, after the delay
// "SkillSet_Data2" (seconds), without holding back the chain. Both are used as written.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/ReusableEffect.h"

struct AudioData;

class EffectSound final : public EffectKind<EffectSound, ReusableEffect, EFFECT_SOUND> {
 public:
  explicit EffectSound(DataRow& row);

  /// Looks the sound up; a missing one is warning 1011 "EffectSound::UpdateParam can't find Sound
  /// %d" and leaves no sound.
  void UpdateOwnParam() override;
  void ForEachReference(ReferenceVisitor& visit, const char* key) const override;

  /// Hands the incoming record on first, then plays the sound once, at once or after the delay on
  /// the frame clock (never bound to a unit, so it plays even when the target dies first). True.
  bool Play(const EffectPassInfo& info) override;
  /// Counts the delay down, then plays the sound; false, after Done, once it has.
  bool Step(float dt) override;

  uint16_t GetSoundID() const { return soundId; }
  const AudioData* GetSound() const { return sound; }
  float GetDelay() const { return delay; }

 private:
  uint16_t soundId;
  float delay;
  const AudioData* sound = nullptr;
  float timer = 0.0f;
};
