#include "Mgr/MyBattleMgr.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

MyBattleMgr::MyBattleMgr() { RegistEventSceneChange(); }

void MyBattleMgr::Create() { TraceStep(kName, "Create"); }

void MyBattleMgr::Load() { TraceStep(kName, "Load"); }

void MyBattleMgr::Bind() { TraceStep(kName, "Bind"); }

void MyBattleMgr::Start() { TraceStep(kName, "Start"); }

void MyBattleMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MyBattleMgr::Fight() { MySingleton<MyDebug>::GetInstance()->Log(LOG_BATTLE, "MyBattleMgr::Fight the battle is not built yet"); }
