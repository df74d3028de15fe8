/*
 * Load and Destroy hand the table work to the subclass after tracing; Load drops the row count
 * InitData returns.
 */
#include "Data/TableMgr.h"

void TableMgr::Create() { TraceStep(name, "Create"); }

void TableMgr::Load() {
  TraceStep(name, "Load");
  InitData();
}

void TableMgr::Bind() { TraceStep(name, "Bind"); }

void TableMgr::Start() { TraceStep(name, "Start"); }

void TableMgr::Destroy() {
  TraceStep(name, "Destroy");
  ClearData();
}
