// An object that answers the five damage elements through one operation each way: every Make and
// Get damage operation lands on MakeElementDamage or GetElementDamage with the element's index, so a
// kind that treats the elements alike writes that once. An element a kind leaves to these defaults
// reports as Affectable does, under the element's own name.
#pragma once

#include <array>
#include <cstddef>

#include "Battle/Affectable.h"

/// The damage elements in the order of their indices.
enum DamageElement : size_t {
  Damage_Normal = 0,
  Damage_Fire = 1,
  Damage_Water = 2,
  Damage_Wind = 3,
  Damage_Dark = 4,
};

class ElementalAffectable : public Affectable {
 public:
  static constexpr size_t kDamageElements = 5;
  using MakeDamageOp = int (Affectable::*)(Affectable*);
  using GetDamageOp = void (Affectable::*)(const EffectPassInfo&, int);
  /// Each element's operations, by index; called on another object they run its kind's own.
  static constexpr std::array<MakeDamageOp, kDamageElements> kMakeDamage{
      &Affectable::MakeNormalDamage, &Affectable::MakeFireDamage, &Affectable::MakeWaterDamage,
      &Affectable::MakeWindDamage, &Affectable::MakeDarkDamage};
  static constexpr std::array<GetDamageOp, kDamageElements> kGetDamage{
      &Affectable::GetNormalDamage, &Affectable::GetFireDamage, &Affectable::GetWaterDamage,
      &Affectable::GetWindDamage, &Affectable::GetDarkDamage};

  int MakeNormalDamage(Affectable* target) override { return MakeElementDamage(Damage_Normal, target); }
  int MakeFireDamage(Affectable* target) override { return MakeElementDamage(Damage_Fire, target); }
  int MakeWaterDamage(Affectable* target) override { return MakeElementDamage(Damage_Water, target); }
  int MakeWindDamage(Affectable* target) override { return MakeElementDamage(Damage_Wind, target); }
  int MakeDarkDamage(Affectable* target) override { return MakeElementDamage(Damage_Dark, target); }
  void GetNormalDamage(const EffectPassInfo& info, int d) override { GetElementDamage(Damage_Normal, info, d); }
  void GetFireDamage(const EffectPassInfo& info, int d) override { GetElementDamage(Damage_Fire, info, d); }
  void GetWaterDamage(const EffectPassInfo& info, int d) override { GetElementDamage(Damage_Water, info, d); }
  void GetWindDamage(const EffectPassInfo& info, int d) override { GetElementDamage(Damage_Wind, info, d); }
  void GetDarkDamage(const EffectPassInfo& info, int d) override { GetElementDamage(Damage_Dark, info, d); }

 protected:
  ElementalAffectable() = default;
  /// The damage of element `e` dealt on `target`; by default Affectable's report and 0.
  virtual int MakeElementDamage(DamageElement e, Affectable* target);
  /// A blow of element `e`; by default Affectable's report.
  virtual void GetElementDamage(DamageElement e, const EffectPassInfo& info, int damage);
};
