// What the unit-choosing selections share besides the count: the camp mask "SkillSet_Data2", used as
// written; a unit is a candidate when its camp shares a bit with it. The centre is the incoming
// position, or the source's position when that is (0, 0); candidates are the item manager's units
// in creation order, walked by index up to the list's size at the start, so units created during
// the walk are not visited.
#pragma once

#include <vector>

#include "Effect/EffectTarget.h"

class EffectTarget_Camp : public EffectTarget {
 public:
  int32_t GetCampMask() const { return campMask; }

 protected:
  explicit EffectTarget_Camp(DataRow& row);

  /// Copies the record and sets its position to the centre. False when the centre would be the
  /// source's position and the record has no source (warning 1011: nothing is chosen).
  bool BeginSelection(const EffectPassInfo& info);
  /// The item manager's units; a walk keeps to the size the list had when it began.
  const std::vector<Affectable*>& Units() const;
  /// Whether the unit belongs to the selection's camp.
  bool IsCandidate(Affectable* unit) const;
  /// Plays the rest of the chain for `unit`: the record's target becomes it, its direction the
  /// unit's position minus the centre.
  void PlayFor(Affectable* unit);
  /// Plays every candidate in list order, at most `limit` of them (any value 0 or below still
  /// plays the first); -1024 plays all. The number played.
  int PlayCandidates(int limit, bool (EffectTarget_Camp::*accept)(Affectable*) const);
  bool AcceptAll(Affectable*) const { return true; }

 private:
  int32_t campMask;
};
