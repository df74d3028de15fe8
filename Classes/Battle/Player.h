// The defence line at the bottom of the field: one wide invisible body that the monsters strike,
// and the source of every skill the player fires. It carries the line's HP (regenerated once a
// second by the talents), the attack and critical values of the five damage elements from the pet
// team and the talents, runs the skills triggered by attacking or by being hurt, and reports its
// death, which loses the battle. Not pooled and never a skill target; one per battle.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Battle/ElementalAffectable.h"
#include "Battle/BoundEffects.h"
#include "Mgr/Stepable.h"

class Effect;

/// The critical values of one element.
struct CritData {
  /// Chance in ten-thousandths.
  int16_t critRate = 0;
  /// Damage multiplier of a critical hit.
  float critPower = 1.0f;
};

class Player : public ElementalAffectable, public Stepable {
 public:
  static constexpr int kTag = 10006;
  static constexpr int kZOrder = 20003;
  static constexpr float kLineY = 192.0f;
  static constexpr float kHeight = 100.0f;
  static constexpr int32_t kCamp = 132;
  static constexpr int32_t kContactMask = 96;
  static constexpr int32_t kCollisionMask = 256;
  static constexpr float kRecoverOff = -1024.0f;
  /// Element indices: normal, fire, water, wind, dark.
  static constexpr size_t kElements = kDamageElements;

  /// A new line holding one reference for its owner; error 1002 "Player::Create fail" and null.
  static Player* Create();
  ~Player() override;

  /// A static box as wide as the work area and 100 high, shared material, category 132, contact
  /// test 96, collision 128's partner 256.
  void AddPhysicsBody() override;
  /// HP from the team, regeneration, attack and critical values, the learned skills' trigger
  /// chains (passive ones played at once), then on the clock.
  void SetData() override;
  int GetType() const override { return AffectableType_Player; }
  /// Once: camp 0, body off, the battle lost.
  void SetDead() override;
  void BindReusableEffect(ReusableEffect* effect) override { reusableEffects.Bind(effect); }
  bool MulSpeedBuff(float) override { return false; }
  bool AddParalyzeCount(int8_t) override { return false; }
  bool AddBlindCount(int8_t) override { return false; }

  /// Regeneration, bound effects; a dead line ends its effects and leaves the scene graph (false).
  bool Step(float dt) override;

  /// Damage taken; a negative value heals after warning 1007, 0 or a dead line changes nothing.
  void DelBlood(int value);
  /// A heal up to the maximum; a negative value damages after warning 1007.
  void AddBlood(int value);
  /// The attack-trigger chains with `target`; none without a target (a summons asks with none).
  void TriggerAttackEffect(Affectable* target);
  void TriggerHurtEffect(Affectable* attacker);
  void CleanAllEffect() { reusableEffects.CleanAll(); }

  int32_t GetBlood() const { return blood; }
  int32_t GetMaxBlood() const { return maxBlood; }
  int32_t GetRecoverBlood() const { return recoverBlood; }
  float GetRecoverTimer() const { return recoverTimer; }
  int32_t GetElementAttack(size_t e) const { return elementAttack[e]; }
  const CritData& GetElementCrit(size_t e) const { return elementCrit[e]; }
  size_t GetAttackEffectCount() const { return attackEffects.size(); }
  size_t GetHurtEffectCount() const { return hurtEffects.size(); }
  size_t GetBoundEffectCount() const { return reusableEffects.Size(); }

 protected:
  Player();

 private:
  friend class ReusableNode;
  int MakeElementDamage(DamageElement e, Affectable* target) override { return MakeDamage(e, target); }
  /// Every element alike.
  void GetElementDamage(DamageElement, const EffectPassInfo& info, int d) override { TakeDamage(info, d); }
  int MakeDamage(size_t element, Affectable* target);
  void TakeDamage(const EffectPassInfo& info, int damage);
  void LoadAttackValues();
  void LoadSkills();
  void SendPercent();

  int32_t maxBlood = 1;
  int32_t blood = 1;
  float bloodPerPercent = 0.01f;
  int32_t recoverBlood = 0;
  float recoverTimer = kRecoverOff;
  std::array<int32_t, kElements> elementAttack{};
  std::array<CritData, kElements> elementCrit{};
  BoundEffects reusableEffects;
  std::vector<Effect*> attackEffects;
  std::vector<Effect*> hurtEffects;
  EffectPassInfo passInfo;
};
