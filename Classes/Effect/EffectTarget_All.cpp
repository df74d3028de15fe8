/*
 * Plays the candidates only if BeginSelection agrees, and returns true either way.
 */
#include "Effect/EffectTarget_All.h"

bool EffectTarget_All::Play(const EffectPassInfo& info) {
  if (BeginSelection(info)) PlayCandidates(GetCount(), &EffectTarget_All::AcceptAll);
  return true;
}
