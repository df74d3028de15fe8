/*
 * Points the game's resource root at a scratch directory for each test and empties the shared
 * tables on both sides of it. The tables and report counts live in singletons that outlast a test,
 * so whatever is left in them would reach the next one.
 */
#include "support/TableFixture.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "App/SingletonTable.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/TableMgr.h"
#include "engine/core/FileUtils.h"

void TableTest::SetUp() {
  GameTest::SetUp();
  savedRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
  engine::FileUtils::getInstance()->setResourceRoot(resources_.path());
  ClearTables();
  // Comes last, so that reports made during the set-up are not counted.
  ResetReports();
}

void TableTest::TearDown() {
  ClearTables();
  engine::FileUtils::getInstance()->setResourceRoot(savedRoot_);
  GameTest::TearDown();
}

void TableTest::WriteTable(const std::string& name, const std::string& json) const {
  resources_.write("Data/" + name, json);
}

void TableTest::ClearTables() {
  for (const SingletonEntry* member : GroupOrder(SingletonGroup::DataMgr, LifecycleStep::Create)) {
    // The cast passes over members of the group that are not a TableMgr.
    if (auto* table = dynamic_cast<TableMgr*>(member->instance())) table->ClearData();
  }
  MySingleton<MyEffectDataMgr>::GetInstance()->ClearData();
}

uint64_t TableTest::Warns(int code) { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(code); }

uint64_t TableTest::Errors(int code) { return MySingleton<MyDebug>::GetInstance()->GetErrorCount(code); }

void TableTest::ResetReports() { MySingleton<MyDebug>::GetInstance()->ResetReportCounts(); }

bool TableTest::Reported(const std::string& text) const {
  // The text must lie within one line; a match across two is not found.
  for (const std::string& line : lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}
