#include "Mgr/MyControlMgr.h"

MyControlMgr::MyControlMgr() { RegistEventGameStateChange(); }

void MyControlMgr::Create() { TraceStep(kName, "Create"); }

void MyControlMgr::Load() { TraceStep(kName, "Load"); }

void MyControlMgr::Bind() { TraceStep(kName, "Bind"); }

void MyControlMgr::Start() { TraceStep(kName, "Start"); }

void MyControlMgr::Destroy() { TraceStep(kName, "Destroy"); }
