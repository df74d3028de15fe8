// The team screen's talent wash panel (CL). This version has no talent wash panel: nothing is kept.
#include "UI/UIWaitTeam.h"

void UIWaitTeam::InitCLData() {}

void UIWaitTeam::CLDestroy() {}
