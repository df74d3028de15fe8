// What a table row or an effect refers to in other tables, declared by each kind beside what it
// reads (ForEachReference), so that the check of the tables needs to know no row or effect class.
#pragma once

#include <cstdint>

class Effect;

/// The tables a reference can point into.
enum class DataTarget : uint8_t { Intensify, Skill, Gift, Creation, Anim, Sound, Talent, Monster, Item };

/// Hears the references of one row, or of one effect chain of it.
class ReferenceVisitor {
 public:
  /// The member `key` names row `id` of the `target` table (an intensify type <= 0 is a literal
  /// value and names nothing).
  virtual void Reference(const char* key, DataTarget target, int64_t id) = 0;
  /// The member `key` holds the effect chain `chain` (null when empty); its head must be a trigger
  /// when `needTrigger`.
  virtual void Chain(const char* key, const Effect* chain, bool needTrigger) = 0;

 protected:
  ~ReferenceVisitor() = default;
};
