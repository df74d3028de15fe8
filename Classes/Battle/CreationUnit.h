// The base of the two kinds of creation, the projectile and the summons: what both answer alike from
// their CreationCore (the row's body and shape, its preloads, the creator and the skill that made
// them) and the bound effects both carry. How each flies or stands, deals and takes its blows is its
// own.
#pragma once

#include "Battle/ActionType.h"
#include "Battle/BoundEffects.h"
#include "Battle/CreationCore.h"
#include "Battle/ElementalAffectable.h"
#include "Mgr/Stepable.h"

struct CreationData;
struct SkillData;

class CreationUnit : public ElementalAffectable, public Stepable {
 public:
  /// A dynamic box of the row's size, default material, the row's category and contact test, no
  /// collision.
  void AddPhysicsBody() override { creation.AddPhysicsBody(this); }
  void PreloadItem() override { creation.PreloadItem(); }
  void BindReusableEffect(ReusableEffect* effect) override { reusableEffects.Bind(effect); }
  bool IsBoxShape() override { return true; }
  float GetHalfWidth() override;
  float GetHalfHeight() override;

  void SetCreater(Affectable* unit) { creation.creater = unit; }
  void SetSkill(const SkillData* skill) { creation.passInfo.skill = skill; }
  void CleanAllEffect() { reusableEffects.CleanAll(); }

  const CreationData* GetCreationData() const { return creation.data; }
  Affectable* GetCreater() const { return creation.creater; }
  float GetLifeTime() const { return creation.lifeTime; }
  ActionType GetAction() const { return curAction; }

 protected:
  explicit CreationUnit(const CreationData* row) : creation(row) {}

  CreationCore creation;
  ActionType curAction = Action_None;
  BoundEffects reusableEffects;
};
