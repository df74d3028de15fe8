/*
 * Reads one clock, real or pinned, and packs its local time into yyyymmddhh numbers, so pinning
 * the clock moves every date taken from now.
 */
#include "Base/DateStamp.h"

namespace {
std::optional<std::time_t> gSetTime;

std::tm localNow() {
  const std::time_t now = GetClockTime();
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
}  // namespace

std::time_t GetClockTime() { return gSetTime ? *gSetTime : std::time(nullptr); }

void SetClockTime(std::optional<std::time_t> t) { gSetTime = t; }

// tm counts years from 1900 and months from 0: year 124, month 2, day 5, hour 14 gives 2024030514.
DateStamp GetDateStampOf(const std::tm& local) {
  return static_cast<DateStamp>(local.tm_year + 1900) * 1000000u + static_cast<DateStamp>(local.tm_mon + 1) * 10000u +
         static_cast<DateStamp>(local.tm_mday) * 100u + static_cast<DateStamp>(local.tm_hour);
}

DateStamp GetNowDateStamp() { return GetDateStampOf(localNow()); }

// Integer division drops the hour digits: 2024030514 becomes 2024030500.
DateStamp GetTodayDateStamp() { return GetNowDateStamp() / 100u * 100u; }

DateStamp MakeDateStamp(uint16_t year, uint8_t month, uint8_t day, uint8_t hour) {
  return year * 1000000u + month * 10000u + day * 100u + hour;
}

DateStamp AddDateStamp(DateStamp stamp, uint16_t years, uint8_t months, uint8_t days, uint8_t hours) {
  return stamp + MakeDateStamp(years, months, days, hours);
}

int32_t GetDayStampDiff(DateStamp stamp) { return GetDayStampDiff(stamp, GetNowDateStamp()); }

// From 28 February to 1 March 2023 this gives 20230301 - 20230228 = 73.
int32_t GetDayStampDiff(DateStamp stamp, DateStamp now) {
  return static_cast<int32_t>(now / 100u - stamp / 100u);
}
