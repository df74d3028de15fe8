#include "UI/UIBase.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

bool UIBase::RunUI(UIRunType command, void* a, void*) {
  if (command == UIRun_Show) {
    Show(*static_cast<bool*>(a));
    return true;
  }
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "[Error] Error Command! UIIndex = %d, Command = %d",
                                            uiIndex, static_cast<int>(command));
  return false;
}

bool UIBase::init() {
  if (!Node::init()) return false;
  InitData();
  InitUI();
  return true;
}
