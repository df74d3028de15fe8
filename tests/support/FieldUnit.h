// A small battle unit for the effect suites: a monster-like unit that loses HP (times its
// resistance), dies at 0, takes slows, paralysis, blindness and pushes, keeps and steps its bound
// effects on the frame clock and ends them at its death; or a player-like unit that refuses every
// condition, answers its attack with its attack-trigger chains first and runs its hurt-trigger
// chains before it loses HP. Every call the effects make is recorded.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "Battle/Affectable.h"
#include "Effect/EffectType.h"
#include "Mgr/Stepable.h"

class Effect;

class FieldUnit : public Affectable, public Stepable {
 public:
  enum class Kind { Monster, Player };
  static constexpr int32_t kMonsterCamp = 16;
  static constexpr int32_t kPlayerCamp = 1;

  /// A new unit listed by the item manager (key `key` of its monster pool), placed on the unit
  /// layer at `position`.
  static FieldUnit* Spawn(Kind kind, const engine::Vec2& position, uint16_t key = 1);
  ~FieldUnit() override;

  void SetData() override;
  int GetType() const override;
  void SetDead() override;
  void BindReusableEffect(ReusableEffect* effect) override;
  void SetAttackTarget(Affectable* target) override { attackTarget = target; }
  bool IsBoxShape() override { return box; }
  float GetHalfWidth() override { return halfWidth; }
  float GetHalfHeight() override { return halfHeight; }
  int MakeNormalDamage(Affectable* target) override { return Attack(target); }
  int MakeFireDamage(Affectable* target) override { return Attack(target); }
  int MakeWaterDamage(Affectable* target) override { return Attack(target); }
  int MakeWindDamage(Affectable* target) override { return Attack(target); }
  int MakeDarkDamage(Affectable* target) override { return Attack(target); }
  void GetNormalDamage(const EffectPassInfo& info, int damage) override { Hurt(info, "normal", damage); }
  void GetFireDamage(const EffectPassInfo& info, int damage) override { Hurt(info, "fire", damage); }
  void GetWaterDamage(const EffectPassInfo& info, int damage) override { Hurt(info, "water", damage); }
  void GetWindDamage(const EffectPassInfo& info, int damage) override { Hurt(info, "wind", damage); }
  void GetDarkDamage(const EffectPassInfo& info, int damage) override { Hurt(info, "dark", damage); }
  void Push(const engine::Vec2& delta) override;
  bool MulSpeedBuff(float factor) override;
  bool AddParalyzeCount(int8_t delta) override;
  bool AddBlindCount(int8_t delta) override;
  /// Steps the bound effects, dropping those that end.
  bool Step(float dt) override;

  struct Blow {
    std::string element;
    int damage;
    Affectable* source;
  };

  Kind kind = Kind::Monster;
  int hp = 100;
  int attack = 10;
  float resistance = 1.0f;
  bool box = false;
  float halfWidth = 20.0f;
  float halfHeight = 20.0f;
  float speedFactor = 1.0f;
  int paralyzeCount = 0;
  int blindCount = 0;
  engine::Vec2 pushed;
  Affectable* attackTarget = nullptr;
  std::vector<Blow> blows;
  /// Chains without their trigger head: run with the unit about to be hit as target (attack), with
  /// the blow's source as target (hurt).
  std::vector<Effect*> attackChains;
  std::vector<Effect*> hurtChains;
  std::list<ReusableEffect*> bound;

 protected:
  friend class ReusableNode;
  FieldUnit() = default;

 private:
  int Attack(Affectable* target);
  void Hurt(const EffectPassInfo& info, const char* element, int damage);
  /// Plays the chains as the player and summoned allies do: from the node after their head, guarded
  /// against starting again for this unit while they run.
  void RunChains(EffectType kind, const std::vector<Effect*>& chains, Affectable* target);
};
