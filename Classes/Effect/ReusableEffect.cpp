/*
 * Ends a pooled play, hands its chain on, or leaves it waiting for steps.
 */
#include "Effect/ReusableEffect.h"

#include "Base/MySingleton.h"
#include "Battle/Affectable.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"

void ReusableEffect::Done() { SetUse(false); }

void ReusableEffect::HandOn(const EffectPassInfo& record) const {
  Effect* rest = GetNext();
  if (!rest) return;
  const EffectPassInfo copy = record;
  MySingleton<MyItemMgr>::GetInstance()->LinkEffect(rest, copy);
}

// After this returns the play may already be over: with a dead target Done has freed the object,
// so callers must not go on using it as theirs.
void ReusableEffect::Wait() {
  if (!passInfo.target)
    MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
  else if (passInfo.target->IsLife())
    passInfo.target->BindReusableEffect(this);
  else
    Done();
}
