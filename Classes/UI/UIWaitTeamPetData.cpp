// The team screen's pet detail panel (PD). This version has no detail panel: opening one only logs.
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "UI/UIWaitTeam.h"

void UIWaitTeam::InitPDData() {}

void UIWaitTeam::PDDestroy() {}

void UIWaitTeam::PDShowPetDataByTeamIndex(int slot) {
  MySingleton<MyDebug>::GetInstance()->Log(
      LOG_LOADING, "UIWaitTeam::PDShowPetDataByTeamIndex %d the pet detail is not in this version", slot);
}
