// One cast: everything that one start of a chain from outside any chain (MyItemMgr::LinkEffect from
// a skill button, a creation's trigger, a repeat's beat) plays before that start returns: its
// nodes, branches and sub-chains, the rest of the chain for every target a selection chooses, and
// the trigger chains it sets off. A cast plays at most kMaxPlays effects, so selections nested in
// selections cannot multiply its work without bound: past them the rest of the cast is skipped,
// after one warning naming the skill. What a stateful effect plays later (a repeat's next beat, a
// delayed animation's rest of the chain) is a cast of its own.
#pragma once

#include <cstdint>

struct EffectPassInfo;

class EffectCast {
 public:
  /// Far above the most any skill of the shipped tables plays on a full field (some 250 effects: a
  /// selection of every foe at 80 monsters), so no sound chain is ever cut short.
  static constexpr uint32_t kMaxPlays = 4096;

  /// Joins the cast under way, or opens one when none is.
  EffectCast();
  /// Closes the cast when this one opened it.
  ~EffectCast();
  EffectCast(const EffectCast&) = delete;
  EffectCast& operator=(const EffectCast&) = delete;

  /// Counts one effect play of the cast under way; false once the cast has spent kMaxPlays: the
  /// play is skipped, and the first skipped play of the cast is warning 1011 naming the skill of
  /// `info`.
  static bool Spend(const EffectPassInfo& info);
};
