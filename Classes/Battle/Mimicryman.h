// The bonus runner: monster kind 10001, at most once per battle. It never attacks; it runs in
// straight lines, bouncing in a new random direction off the player line and the move edges. Its
// first blow makes it flee four times as fast; unless it is killed within 10 s it escapes. Killed,
// it counts as a kill with its money and wins the battle's treasure box. Not pooled.
#pragma once

#include <cstdint>

#include "Battle/ElementalAffectable.h"
#include "Battle/BoundEffects.h"
#include "Battle/Monster.h"
#include "Battle/WalkerCore.h"
#include "Mgr/Stepable.h"

class Mimicryman : public ElementalAffectable, public Stepable {
 public:
  static constexpr int kTag = 10012;
  static constexpr float kTimerOff = -1024.0f;
  static constexpr int32_t kCamp = 848;
  static constexpr int32_t kContactMask = 15;

  /// A new runner holding one reference for its owner; error 1002 "Mimicryman::Create fail".
  static Mimicryman* Create();
  ~Mimicryman() override;

  bool Init() override { return walker.Init(this, "Mimicryman::Init fial, Node init fail"); }
  void LoadResource() override;
  void AddPhysicsBody() override { walker.AddPhysicsBody(this); }
  void SetData() override;
  /// Off a move edge or the player line: a new wander direction (four times as fast while
  /// fleeing). Always accepted.
  bool OnHit(Affectable* other) override;
  int GetType() const override { return AffectableType_Mimicryman; }
  void SetDead() override { SetDead(nullptr); }
  void BindReusableEffect(ReusableEffect* effect) override { reusableEffects.Bind(effect); }
  void SetAffectable() override;
  bool IsBoxShape() override { return true; }
  float GetHalfWidth() override;
  float GetHalfHeight() override;
  int MakeNormalDamage(Affectable*) override;
  void Push(const engine::Vec2& delta) override { walker.Push(this, delta); }
  bool MulSpeedBuff(float factor) override { return walker.MulSpeedBuff(*this, factor); }
  bool AddParalyzeCount(int8_t delta) override { return walker.AddParalyzeCount(*this, delta); }
  /// It cannot be blinded: false.
  bool AddBlindCount(int8_t) override { return false; }
  void Move(const engine::Vec2& delta) override;
  using engine::Node::Move;

  virtual void SetPosition(float x, float y);
  bool Step(float dt) override;
  /// Killed: the kill, then the treasure box, then "Die".
  virtual void SetDead(const SkillData* skill);
  /// Escaped: counted off without a kill, "Flee".
  void SetFlee();
  void SetWin();

  void SetLV(uint16_t lv) { walker.level = lv; }
  void DelBlood(const EffectPassInfo& info, int d);
  void PlayAction(ActionType a);
  void FinishActionCallback();
  void CleanAllEffect() { reusableEffects.CleanAll(); }

  int32_t GetBlood() const { return walker.blood; }
  int32_t GetMaxBlood() const { return walker.maxBlood; }
  float GetFleeTimer() const { return fleeTimer; }
  const engine::Vec2& GetVelocity() const { return walker.velocity; }
  float GetSpeedBuff() const { return walker.speedBuff; }
  ActionType GetAction() const { return action; }

 protected:
  Mimicryman();

 private:
  friend class ReusableNode;
  /// Camp 0, body off, bar gone.
  void Stop();
  /// Each element's blow times the kind's resistance to it.
  void GetElementDamage(DamageElement e, const EffectPassInfo& info, int damage) override;

  WalkerCore walker;
  ActionType action = Action_None;
  BoundEffects reusableEffects;
  float fleeTimer = kTimerOff;
};
