#include "Keep/StateFixture.h"

#include <cstdlib>
#include <filesystem>

#include "Base/Lifecycle.h"
#include "Base/Random.h"
#include "Base/SingletonTable.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/TableMgr.h"
#include "Keep/KeepClock.h"
#include "engine/core/FileUtils.h"

void StateTest::SetUp() {
  KeepTest::SetUp();
  setenv("TZ", "UTC", 1);
  tzset();
  SetClock(2025, 6, 15, 12);
  std::filesystem::copy(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Data", data_.path() + "Data");
  engine::FileUtils::getInstance()->setResourceRoot(data_.path());
  for (KeepBase* keep : std::initializer_list<KeepBase*>{pets(), achieve(), missions(), presents(), tasks()})
    keep->Write();
  for (const std::string& name : Files()) std::filesystem::remove(writable_.path() + name);
  MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
}

void StateTest::TearDown() {
  ClearAllTables();
  KeepClock::SetForTest(std::nullopt);
  KeepTest::TearDown();
}

void StateTest::WriteTable(const std::string& name, const std::string& json) const {
  data_.write("Data/" + name, json);
}

void StateTest::Start() {
  SeedRandom(kSeed);
  CreateKeep();
  ClearAllTables();
  LoadDataMgr();
  BindKeep();
}

void StateTest::FreshStart() const {
  for (const std::string& name : Files()) std::filesystem::remove(writable_.path() + name);
  Start();
}

void StateTest::Exit() {
  DestroyKeep();
  ClearAllTables();
}

void StateTest::SetClock(int year, int month, int day, int hour, int minute) {
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  KeepClock::SetForTest(timegm(&utc));
}

void StateTest::Fund(int money, int diamonds) {
  player()->AddMoney(money);
  player()->AddDiamond(diamonds);
}

void StateTest::ClearAllTables() {
  for (const SingletonEntry* member : GroupOrder(SingletonGroup::DataMgr, LifecycleStep::Create))
    if (auto* table = dynamic_cast<TableMgr*>(member->instance())) table->ClearData();
  MySingleton<MyEffectDataMgr>::GetInstance()->ClearData();
}
