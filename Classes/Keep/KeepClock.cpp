/*
 * Turns the system time, or a time set by a test, into local date stamps.
 */
#include "Keep/KeepClock.h"

namespace {
std::optional<std::time_t> setTime;
}  // namespace

std::time_t KeepClock::Now() { return setTime ? *setTime : std::time(nullptr); }

DateStamp KeepClock::GetNowDateStamp() {
  const std::time_t now = Now();
  std::tm local{};
  localtime_r(&now, &local);
  return GetDateStampOf(local);
}

// Integer division drops the two hour digits, so a stamp ending in 17 ends in 00.
DateStamp KeepClock::GetTodayDateStamp() { return GetNowDateStamp() / 100u * 100u; }

void KeepClock::SetForTest(std::optional<std::time_t> t) { setTime = t; }
