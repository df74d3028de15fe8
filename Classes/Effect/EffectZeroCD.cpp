/*
 * Asks for the cool-down reset before passing the record on, so later effects run after the
 * request.
 */
#include "Effect/EffectZeroCD.h"

#include "Base/MySingleton.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/UIRunType.h"

namespace {
constexpr int kBattleScreen = 4;
}  // namespace

bool EffectZeroCD::Play(const EffectPassInfo& info) {
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kBattleScreen, UIRun_ResetSkillCD);
  return PassOn(info);
}
