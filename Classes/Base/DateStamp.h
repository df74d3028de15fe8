// Local-time dates as the decimal digits yyyymmddhh, compared and subtracted as plain integers.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

using DateStamp = uint32_t;

/// The game's one clock: seconds since the epoch, from the system clock or from a time set for it.
std::time_t GetClockTime();
/// Pins the game clock at `t` (Unix seconds) for tests and for a reproducible host run; nullopt
/// gives it back to the machine's clock.
void SetClockTime(std::optional<std::time_t> t);

/// The clock's local date and hour.
DateStamp GetNowDateStamp();
/// The clock's local date with hour 0.
DateStamp GetTodayDateStamp();
/// The stamp of a broken-down local time.
DateStamp GetDateStampOf(const std::tm& local);
/// year * 1000000 + month * 10000 + day * 100 + hour, unchecked.
DateStamp MakeDateStamp(uint16_t year, uint8_t month, uint8_t day, uint8_t hour);
/// Digit-wise addition with no calendar carry: 31 January plus one day is day 32 of January.
DateStamp AddDateStamp(DateStamp stamp, uint16_t years, uint8_t months, uint8_t days, uint8_t hours);
/// The difference of the yyyymmdd numbers of now and `stamp` (not a count of days): 0 on the same
/// date, positive on any later date, negative on an earlier one.
int32_t GetDayStampDiff(DateStamp stamp);
/// The same against the stamp `now`.
int32_t GetDayStampDiff(DateStamp stamp, DateStamp now);
