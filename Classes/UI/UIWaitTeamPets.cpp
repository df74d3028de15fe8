// The team screen's pet storehouse (PS): every owned pet, dragging pets into the team, release,
// sorting and buying places. This version has no storehouse: it is never built, so its panel stays
// null and the frame's calls into it have nothing to act on.
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "UI/UIWaitTeam.h"

void UIWaitTeam::InitPetsData() {
  storehousePanel = nullptr;
  storehouseSeen = false;
}

void UIWaitTeam::PSDestroy() {}

void UIWaitTeam::PSShow(bool show) {
  if (show)
    MySingleton<MyDebug>::GetInstance()->Log(LOG_LOADING, "UIWaitTeam::PSShow the storehouse is not in this version");
}

void UIWaitTeam::PSUpdate(float) {}

void UIWaitTeam::PSRefreshAllPage() {}

void UIWaitTeam::PSDarkenMemberPets() {}
