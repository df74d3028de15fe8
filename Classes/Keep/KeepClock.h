// The one clock the dated keeps read (login rewards, daily tasks): the local date and hour of the
// system clock, or of a time a test has set, so that midnights and month ends can be crossed at will.
#pragma once

#include <ctime>
#include <optional>

#include "Base/DateStamp.h"

class KeepClock {
 public:
  /// The clock's local date and hour.
  static DateStamp GetNowDateStamp();
  /// The clock's local date with hour 0.
  static DateStamp GetTodayDateStamp();
  /// Seconds since the epoch: the set time, else the system clock.
  static std::time_t Now();
  /// Tests only: the clock stands at `t` from now on; nullopt gives the system clock back.
  static void SetForTest(std::optional<std::time_t> t);
};
