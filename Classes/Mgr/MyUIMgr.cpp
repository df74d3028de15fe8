/*
 * Maps integer indexes to weakly held screens and forwards commands to them. A screen that has
 * died leaves its entry behind until RunUI meets it, the index is registered again or the entry is
 * erased; until then ContainsUI reports it as absent.
 */
#include "Mgr/MyUIMgr.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "UI/UIBase.h"

void MyUIMgr::Create() { TraceStep(kName, "Create"); }

void MyUIMgr::Load() { TraceStep(kName, "Load"); }

void MyUIMgr::Bind() { TraceStep(kName, "Bind"); }

void MyUIMgr::Start() { TraceStep(kName, "Start"); }

void MyUIMgr::Destroy() {
  TraceStep(kName, "Destroy");
  screens.clear();
}

void MyUIMgr::RegisterUI(int index, UIBase* screen) {
  if (!screen) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "[Error] UI pointer = NULL! UIIndex = %d", index);
    return;
  }
  // The map key keeps the full int while the screen gets an unsigned short, so the two agree only
  // for indexes that fit that type.
  screen->SetUIIndex(static_cast<unsigned short>(index));
  screens[index] = screen;
}

void MyUIMgr::UnregisterUI(int index) { screens.erase(index); }

bool MyUIMgr::ContainsUI(int index) const {
  auto found = screens.find(index);
  return found != screens.end() && found->second.get() != nullptr;
}

bool MyUIMgr::RunUI(int index, UIRunType command, void* a, void* b) {
  auto found = screens.find(index);
  if (found == screens.end()) return false;
  UIBase* screen = found->second.get();
  if (screen == nullptr) {
    screens.erase(found);
    return false;
  }
  return screen->RunUI(command, a, b);
}
