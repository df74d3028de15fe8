/*
 * Fans one HP percent out to three screens and compares it with the previous one to tell a loss
 * from a heal.
 */
#include "Battle/MyPlayerBlood.h"

#include "Base/MySingleton.h"
#include "Battle/BattleScreens.h"
#include "Mgr/MyUIMgr.h"

void MyPlayerBlood::SetPercent(float p) {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  ui->RunUI(kUIGameIndex, UIRun_SetPlayerHP, &p, nullptr);
  ui->RunUI(kUIGameMidIndex, UIRun_SetWallState, &p, nullptr);
  ui->RunUI(kUIGameResultIndex, UIRun_SetResultPercent, &p, nullptr);
  // Must precede the store below: 100 to 80 plays the hit, 80 to 80 or 100 does not.
  if (percent > p) ui->RunUI(kUIGameMidIndex, UIRun_WallHit, nullptr, nullptr);
  percent = p;
}
