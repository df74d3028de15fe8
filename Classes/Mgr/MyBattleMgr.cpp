#include "Mgr/MyBattleMgr.h"

MyBattleMgr::MyBattleMgr() { RegistEventSceneChange(); }

void MyBattleMgr::Create() { TraceStep(kName, "Create"); }

void MyBattleMgr::Load() { TraceStep(kName, "Load"); }

void MyBattleMgr::Bind() { TraceStep(kName, "Bind"); }

void MyBattleMgr::Start() { TraceStep(kName, "Start"); }

void MyBattleMgr::Destroy() { TraceStep(kName, "Destroy"); }
