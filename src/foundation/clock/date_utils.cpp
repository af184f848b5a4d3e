/*
 * Derives game-day readings from the server clock and compares or prints times. The game day is
 * found by moving the clock back five hours and reading the plain UTC date, so the comparison
 * helpers know nothing of the five hour shift.
 */
#include "foundation/clock/date_utils.h"

#include "foundation/clock/time_utils.h"
#include "foundation/toolbox/game_utils.h"

namespace DateUtils {
namespace {

// Floor, not truncation, keeps times before 1970 on the right date: -1 is 1969-12-31.
std::chrono::sys_days UtcDate(int64_t seconds) {
  return std::chrono::floor<std::chrono::days>(KivSDK::TimeUtils::ToDateTime(seconds));
}

// Two digits at least, as "{0:D2}" prints: a negative number keeps its sign in front.
std::string D2(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

}  // namespace

// At 04:59:59 UTC on the 2nd this reads 23:59:59 on the 1st; one second later the game day
// changes.
std::chrono::sys_seconds GetNormalRefreshTime() {
  return KivSDK::TimeUtils::ToDateTime(KivSDK::TimeUtils::ServerTimestamp()) - std::chrono::hours(UTC_5_HOURS);
}

int64_t GetNormalRefreshTimeStamp() { return KivSDK::TimeUtils::ServerTimestamp() - UTC_5_SECONDS_TIME_STAMP; }

std::chrono::sys_seconds TimeStampToUtcDateTime(int64_t seconds) { return KivSDK::TimeUtils::ToDateTime(seconds); }

bool IsSameDay(int64_t a, int64_t b) { return UtcDate(a) == UtcDate(b); }

bool Day1LessTHenDay2(int64_t a, int64_t b) { return UtcDate(a) < UtcDate(b); }

std::string DurationToHMS(int64_t seconds) {
  // Parts truncated toward zero, as a time span splits them.
  int64_t totalHours = seconds / 3600;
  int64_t minutes = seconds / 60 % 60;
  int64_t secs = seconds % 60;
  // 3599 prints "59:59", 3600 prints "01:00:00" and 90000 prints "25:00:00".
  if (totalHours <= 0) return D2(minutes) + ":" + D2(secs);
  return D2(totalHours) + ":" + D2(minutes) + ":" + D2(secs);
}

std::string DurationToHMSOrDay(int64_t seconds, std::string_view dayTextId) {
  // Part days are dropped: 172799 seconds count as 1 day.
  int64_t days = seconds / 86400;
  if (days >= 1) return GameUtils::Localization(dayTextId, days);
  return DurationToHMS(seconds);
}

}  // namespace DateUtils
