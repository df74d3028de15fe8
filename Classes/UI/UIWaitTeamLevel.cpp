// The team screen's level-up panel (PL). This version has no level-up panel: nothing is built.
#include "UI/UIWaitTeam.h"

void UIWaitTeam::InitLevelUI() {}
