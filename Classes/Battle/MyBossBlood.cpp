/*
 * Hands the HUD a pointer to the percent, valid only until SetPercent returns.
 */
#include "Battle/MyBossBlood.h"

#include "Base/MySingleton.h"
#include "Battle/BattleScreens.h"
#include "Mgr/MyUIMgr.h"

void MyBossBlood::SetPercent(float percent) {
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kUIGameIndex, UIRun_SetBossHP, &percent, nullptr);
}
