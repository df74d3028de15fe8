#include "Mgr/MyItemMgr.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/AnimData.h"
#include "Data/CreationData.h"

MyItemMgr::MyItemMgr() {
  RegistEventGameStateChange();
  RegistEventSceneChange();
}

void MyItemMgr::Create() { TraceStep(kName, "Create"); }

void MyItemMgr::Load() { TraceStep(kName, "Load"); }

void MyItemMgr::Bind() { TraceStep(kName, "Bind"); }

void MyItemMgr::Start() { TraceStep(kName, "Start"); }

void MyItemMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MyItemMgr::RegistEventGameStateChange() { RegistEventGameStateChangeAt(1); }

void MyItemMgr::PreloadCreation(const CreationData* creation) {
  MySingleton<MyDebug>::GetInstance()->Log(LOG_PRELOAD, "PreloadCreation %d", creation->SkillResID);
}

void MyItemMgr::PreloadAnim(const AnimData* anim) {
  MySingleton<MyDebug>::GetInstance()->Log(LOG_PRELOAD, "PreloadAnim %d", anim->id);
}
