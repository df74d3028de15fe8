// What every effect class repeats: its type code, its shallow clone (the copy constructor) and
// Copy (the copy assignment) from a node of the same class.
#pragma once

#include "Effect/Effect.h"

template <class Derived, class Base, EffectType Code>
class EffectKind : public Base {
 public:
  static constexpr EffectType kType = Code;

  Effect* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
  void Copy(Effect* from) override {
    if (!from || from->GetType() != Code) {
      this->RefuseCopy(from);
      return;
    }
    static_cast<Derived&>(*this) = static_cast<const Derived&>(*from);
  }
  EffectType GetType() const override { return Code; }

 protected:
  using Base::Base;
};
