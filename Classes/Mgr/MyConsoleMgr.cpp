/*
 * Traces each lifecycle step under the manager's name and does no other work at all.
 */
#include "Mgr/MyConsoleMgr.h"

void MyConsoleMgr::Create() { TraceStep(kName, "Create"); }

void MyConsoleMgr::Load() { TraceStep(kName, "Load"); }

void MyConsoleMgr::Bind() { TraceStep(kName, "Bind"); }

void MyConsoleMgr::Start() { TraceStep(kName, "Start"); }

void MyConsoleMgr::Destroy() { TraceStep(kName, "Destroy"); }
