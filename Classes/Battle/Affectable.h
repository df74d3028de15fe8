// Base of every object that takes part in a battle's physics and skill play: its camp (equal to its
// physics category while it is alive on the field), contact acceptance, damage made and taken in
// five elements, pushing, slowing, paralysing, blinding, stateful effects and its shape for area
// selections. Each kind overrides what it supports; every other operation reports error 1004 naming
// itself and answers a neutral value, so a fault in the skill data never stops the battle.
#pragma once

#include <cstdint>

#include "Battle/AffectableType.h"
#include "Battle/ReusableNode.h"
#include "Effect/EffectPassInfo.h"

class ReusableEffect;

class Affectable : public ReusableNode {
 public:
  /// The node's initialisation, then LoadResource and AddPhysicsBody. A failing node initialisation
  /// is error 1002 "Affectable::Init fial, Node init fail" and false.
  virtual bool Init();
  /// Places the node (ReusableNode::SetUse); a placement then starts a new life: a new serial and
  /// SetData. False, with nothing changed, when the node refuses.
  bool SetUse(engine::Node* parent) override;

  virtual void LoadResource() {}
  virtual void AddPhysicsBody() {}
  /// Resets every per-use value; runs at every placement.
  virtual void SetData() = 0;
  virtual void PreloadItem() {}
  /// A contact with `other` began; false refuses it.
  virtual bool OnHit(Affectable* other);
  /// The contact with `other` ended.
  virtual void OnHitFinish(Affectable* other);
  virtual bool IsHitting(Affectable* other);
  virtual int GetType() const = 0;
  virtual void SetDead();
  virtual void BindReusableEffect(ReusableEffect* effect);
  virtual void SetAffectable();
  virtual void SetAttackTarget(Affectable* target);
  virtual bool IsBoxShape();
  virtual float GetHalfWidth();
  virtual float GetHalfHeight();
  virtual float GetRadius();
  /// The node's y minus GetHalfWidth (the half width, as every caller expects).
  float GetBottomY();
  virtual int MakeNormalDamage(Affectable* target);
  virtual int MakeFireDamage(Affectable* target);
  virtual int MakeWaterDamage(Affectable* target);
  virtual int MakeWindDamage(Affectable* target);
  virtual int MakeDarkDamage(Affectable* target);
  virtual void GetNormalDamage(const EffectPassInfo& info, int damage);
  virtual void GetFireDamage(const EffectPassInfo& info, int damage);
  virtual void GetWaterDamage(const EffectPassInfo& info, int damage);
  virtual void GetWindDamage(const EffectPassInfo& info, int damage);
  virtual void GetDarkDamage(const EffectPassInfo& info, int damage);
  virtual void Push(const engine::Vec2& delta);
  virtual bool MulSpeedBuff(float factor);
  virtual bool AddParalyzeCount(int8_t delta);
  virtual bool AddBlindCount(int8_t delta);

  bool IsLife() const { return camp != 0; }
  bool IsDead() const { return camp == 0; }
  /// Whether the mask shares a bit with the camp, as a signed comparison (the top bit alone does not
  /// count).
  bool IsInCamp(int32_t mask) const { return (mask & camp) > 0; }
  bool IsNotInCamp(int32_t mask) const { return (mask & camp) == 0; }
  int32_t GetCamp() const { return camp; }

  /// Changes with every placement; 0 before the first.
  uint32_t GetSerial() const { return serial; }

 protected:
  Affectable() = default;
  /// The report of an operation this kind does not support: error 1004 with the text.
  static void Unsupported(const char* text);

  int32_t camp = 0;

 private:
  uint32_t serial = 0;
};
