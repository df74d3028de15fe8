#include "Mgr/MyContactMgr.h"

MyContactMgr::MyContactMgr() { RegistEventGameStateChange(); }

void MyContactMgr::Create() { TraceStep(kName, "Create"); }

void MyContactMgr::Load() { TraceStep(kName, "Load"); }

void MyContactMgr::Bind() { TraceStep(kName, "Bind"); }

void MyContactMgr::Start() { TraceStep(kName, "Start"); }

void MyContactMgr::Destroy() { TraceStep(kName, "Destroy"); }
