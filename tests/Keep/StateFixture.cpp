/*
 * Sets up the surroundings a state test runs in: UTC as the time zone, noon on 15 June 2025 as the
 * keep clock, and the sample tables in the test's own resource directory. A start seeds the random
 * generator, creates the keeps, loads the tables and then binds the keeps to them. An exit goes
 * the other way, keeps first and tables after.
 */
#include "Keep/StateFixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "App/Lifecycle.h"
#include "Base/Random.h"
#include "Base/DateStamp.h"

void StateTest::SetUp() {
  KeepTest::SetUp();
  setenv("TZ", "UTC", 1);
  tzset();
  SetClock(2025, 6, 15, 12);
  std::filesystem::copy(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Data", resources_.path() + "Data",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void StateTest::TearDown() {
  SetClockTime(std::nullopt);
  KeepTest::TearDown();
}

void StateTest::Start() {
  SeedRandom(kSeed);
  CreateKeep();
  ClearTables();
  LoadDataMgr();
  BindKeep();
}

void StateTest::FreshStart() const {
  for (const std::string& name : Files()) std::filesystem::remove(writable_.path() + name);
  Start();
}

void StateTest::Exit() {
  DestroyKeep();
  ClearTables();
}

void StateTest::SetClock(int year, int month, int day, int hour, int minute) {
  std::tm utc{};
  // std::tm counts years from 1900 and months from 0, so June 2025 is stored as 125 and 5.
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  SetClockTime(timegm(&utc));
}

void StateTest::Fund(int money, int diamonds) {
  player()->AddMoney(money);
  player()->AddDiamond(diamonds);
}
